#!/bin/sh
# Puts the pictures of a working folder where the pages of its site look for
# them, after a conversion: the background pictures (*.jpg, *.gif, *.png at the
# top of the folder) beside every page, and the photos of photos/ that a photo
# page shows beside the photo pages (html/pho with subdirectories, html
# without): a photo of a living person, which a private site has no page for,
# stays out of the site. The conversion itself only names pictures. Used by
# `make demo` and the browser test.
# Usage: tools/copy-site-pictures.sh WORKDIR
set -eu

work=${1:?usage: copy-site-pictures.sh WORKDIR}
site="$work/html"
[ -d "$site" ] || { echo "copy-site-pictures: no site in $site" >&2; exit 1; }

for picture in "$work"/*.jpg "$work"/*.gif "$work"/*.png; do
    [ -f "$picture" ] || continue
    for dir in "$site" "$site"/*/; do
        [ -d "$dir" ] && cp "$picture" "$dir"
    done
done

if [ -d "$work/photos" ]; then
    target="$site"
    [ -d "$site/pho" ] && target="$site/pho"
    for photo in "$work"/photos/*; do
        [ -f "$photo" ] || continue
        name=$(basename "$photo")
        if grep -qsF "<img src=\"$name\">" "$target"/pho*; then cp "$photo" "$target"; fi
    done
fi
exit 0
