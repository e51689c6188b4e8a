# Writes the page (index.html) with the size and SHA-256 of the data file
# it is to check before the game starts.
# cmake -DDATA=index.data -DPAGE=app/web/index.html -DOUT=build-web -P page.cmake
file(SIZE ${DATA} DATA_SIZE)
file(SHA256 ${DATA} DATA_SHA256)
configure_file(${PAGE} ${OUT}/index.html @ONLY)
