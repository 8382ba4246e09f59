// Runs one program and reports what it cost: `measure OUTPUT PROGRAM ARGS...`
// sends the program's standard output and error to the file OUTPUT and prints
// "status wall-seconds cpu-seconds peak-rss-kb". The peak comes from wait4, so it is
// the child's own; a small runner keeps what the fork copies out of that figure (a
// child forked from a big process inherits its high-water mark until exec).
// Used by bench/run_bench.py.
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char **argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: measure OUTPUT PROGRAM [ARGS...]\n");
        return 64;
    }
    int out = open(argv[1], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0) {
        perror(argv[1]);
        return 1;
    }
    timespec t0, t1;
    clock_gettime(CLOCK_MONOTONIC, &t0);
    pid_t pid = fork();
    if (pid < 0) {
        perror("fork");
        return 1;
    }
    if (pid == 0) {
        dup2(out, 1);
        dup2(out, 2);
        close(out);
        execv(argv[2], argv + 2);
        perror(argv[2]);
        _exit(127);
    }
    close(out);
    int status = 0;
    rusage ru{};
    if (wait4(pid, &status, 0, &ru) < 0) {
        perror("wait4");
        return 1;
    }
    clock_gettime(CLOCK_MONOTONIC, &t1);
    double wall = (double)(t1.tv_sec - t0.tv_sec) + (double)(t1.tv_nsec - t0.tv_nsec) / 1e9;
    double cpu = (double)(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
                 (double)(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    printf("%d %.4f %.4f %ld\n", code, wall, cpu, ru.ru_maxrss);
    return 0;
}
