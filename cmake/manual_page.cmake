# cmake -DIN=qzm.1 -DOUT=FILE -DVERSION=X.Y.Z -P manual_page.cmake: the page with "qzm X.Y.Z" as the
# source of its title line, so that the manual names the version that --version and the package show.
file(READ ${IN} page)
string(REGEX REPLACE "(\n?\\.TH [^\n]*) \"qzm\" " "\\1 \"qzm ${VERSION}\" " page "${page}")
if(NOT page MATCHES "\\.TH [^\n]*\"qzm ${VERSION}\"")
  message(FATAL_ERROR "${IN}: the title line names no source \"qzm\"")
endif()
file(WRITE ${OUT} "${page}")
