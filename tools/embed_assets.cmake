# Writes OUT, a C++ file that holds every file of the site's assets (the
# stylesheet and scripts in assets/, their tests left out) as text, so that a
# run writes them into the site without looking for installed files.
# Run as: cmake -DOUT=<file> -DFILES="<a;b>" -P embed_assets.cmake
set(body "// Generated from assets/ by tools/embed_assets.cmake; do not edit.\n")
string(APPEND body "#include \"conversion/site/site.h\"\n\n")
string(APPEND body "const EmbeddedAsset aEmbeddedAssets[] = {\n")
set(count 0)
foreach(f ${FILES})
  get_filename_component(name ${f} NAME)
  file(READ ${f} text)
  # A raw string literal cut into pieces of at most 8000 characters; the
  # delimiter cannot occur in our own files.
  string(LENGTH "${text}" len)
  string(APPEND body "    {\"${name}\",\n")
  set(at 0)
  while(at LESS len)
    string(SUBSTRING "${text}" ${at} 8000 piece)
    string(APPEND body "     R\"kinloom_asset(${piece})kinloom_asset\"\n")
    math(EXPR at "${at} + 8000")
  endwhile()
  string(APPEND body "     \"\", ${len}},\n")
  math(EXPR count "${count} + 1")
endforeach()
string(APPEND body "};\nconst size_t nEmbeddedAssets = ${count};\n")
file(WRITE ${OUT}.new "${body}")
file(RENAME ${OUT}.new ${OUT})
