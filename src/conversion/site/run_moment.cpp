// The moment a run stands for: the date of the credit line both frames write,
// and the year the living are judged by.
#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "conversion/site/site_internal.h"

// The moment the credit line names and the year the living are judged by:
// SOURCE_DATE_EPOCH when it holds a number of seconds (so a site can be rebuilt
// byte for byte), else now.
time_t RunMoment() {
    const char *epoch = getenv("SOURCE_DATE_EPOCH");
    if (epoch && *epoch) {
        errno = 0;
        char *end = nullptr;
        long long v = strtoll(epoch, &end, 10);
        if (errno == 0 && end && *end == '\0' && v >= 0) return (time_t)v;
    }
    return time(nullptr);
}

const char *strCreditDate() {
    // English month names whatever the locale, as "%d %B %Y" gives them in C.
    static const char *const aMonths[12] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
    static char strDate[32];
    time_t t = RunMoment();
    struct tm tmLocal;
    if (!localtime_r(&t, &tmLocal)) {
        strDate[0] = '\0';
        return strDate;
    }
    TextFormat(strDate, sizeof strDate, "%02d %s %d", tmLocal.tm_mday, aMonths[tmLocal.tm_mon % 12],
               tmLocal.tm_year + 1900);
    return strDate;
}
