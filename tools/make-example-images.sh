#!/bin/sh
# Draws the pictures of the example working folder with ImageMagick: the pale
# sand background "sand1.jpg" and one small portrait per photo that
# examples/family.ged names. Run it from anywhere; it writes into examples/.
# The noise is seeded, so the same ImageMagick draws the same pictures.
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
out="$here/examples"
mkdir -p "$out/photos"
font=DejaVu-Sans

# A pale sand texture: warm beige, fine grain, a few soft darker speckles.
convert -seed 7 -size 256x256 xc:'#f3ead6' \
    +noise Gaussian -blur 0x0.6 \
    -channel RGB -fx '0.93*u + 0.05' +channel \
    -fill '#f3ead6' -colorize 40% \
    -quality 82 -strip "$out/sand1.jpg"

# portrait FILE CAPTION TONE SEED
#   TONE is "sepia" for old prints, "colour" for later ones.
portrait() {
    file=$1 caption=$2 tone=$3 seed=$4
    case $tone in
    sepia) bg1='#d9c7a3' bg2='#8a7453' figure='#3b2c1c' hair='#2a1d12' mount='#efe6d2' finish='-sepia-tone 82%' ;;
    *) bg1='#b9d2e6' bg2='#6f8fa8' figure='#34466b' hair='#4a3020' mount='#fbfaf6' finish='-modulate 100,80' ;;
    esac
    # shellcheck disable=SC2086 # $finish holds two words on purpose
    convert -seed "$seed" -size 150x180 gradient:"$bg1"-"$bg2" \
        -fill "$figure" -draw 'ellipse 75,178 62,58 180,360' \
        -fill '#c9a27e' -draw 'rectangle 66,88 84,124' \
        -draw 'ellipse 75,70 21,27 0,360' \
        -fill "$hair" -draw 'ellipse 75,58 24,19 180,360' \
        -draw 'ellipse 55,66 5,12 0,360' -draw 'ellipse 95,66 5,12 0,360' \
        -fill "$figure" -draw 'polygon 60,122 75,150 90,122' \
        -fill '#efe9dd' -draw 'polygon 66,122 75,140 84,122' \
        -blur 0x1.2 -attenuate 0.6 +noise Gaussian $finish \
        -background "$mount" -gravity south -splice 0x22 \
        -font "$font" -pointsize 10 -fill '#3a3025' -annotate +0+6 "$caption" \
        -bordercolor "$mount" -border 8 \
        -bordercolor '#7d6c55' -border 1 \
        -quality 78 -strip "$out/photos/$file"
}

portrait william_1865.jpg "William, about 1865" sepia 11
portrait helene_1870.jpg "$(printf 'H\303\251l\303\250ne, 1870')" sepia 12
portrait george_1875.jpg "George, 1875" sepia 13
portrait zoe_1890.jpg "$(printf 'Zo\303\253 and Rose, 1890')" sepia 14
portrait george_1925.jpg "George, about 1925" sepia 15
portrait nora_1905.jpg "Nora, 1905" sepia 16
portrait walter_1910.jpg "Walter, 1910" sepia 17
portrait dorothy_1928.jpg "Dorothy, 1928" sepia 18
portrait harold_1930.jpg "Harold, 1930" sepia 19
portrait claire_1935.jpg "Claire and Maurice, 1935" sepia 20
portrait michael_1958.jpg "Michael, 1958" colour 21
portrait dorothy_1960.jpg "Dorothy, 1960" colour 22
portrait emma_1985.jpg "Emma, 1985" colour 23
portrait lucy_1995.jpg "Lucy, 1995" colour 24

ls -l "$out/sand1.jpg" "$out"/photos/*.jpg
