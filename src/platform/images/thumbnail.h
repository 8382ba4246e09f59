// The image layer: thumbnails of the site's pictures, made with libjpeg-turbo
// and libpng. The conversion core holds no image code; kinloom and
// kinloom-batch hand MakeThumbnail to it through pfnMakeThumbnail (kinloom.h).
#pragma once

#include <cstdio>
#include <string>

#include "conversion/kinloom.h"

// A ThumbnailFn: reads the JPEG or PNG picture from `in` and makes a thumbnail
// of it, at most `maxSide` pixels each way with the picture's proportions: a PNG
// when the picture has transparency, else a JPEG, its comment `stamp` and its
// size. false with `why` (for a log line) when the file is no picture these
// libraries read, is cut short, or is larger than kMaxPicturePixels.
bool MakeThumbnail(FILE *in, int maxSide, const char *stamp, ThumbnailMade *made, std::string *why);
// Pictures above this many pixels are not read (a few bytes of a hostile file
// can claim a picture that would take gigabytes to decode).
constexpr long long kMaxPicturePixels = 100LL * 1000 * 1000;
