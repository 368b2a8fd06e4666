# Run after Doxygen (cmake -DDIR=<html folder> -P): the pages are plain HTML, yet Doxygen links
# every one to its copy of jQuery and its folding script. The links and the scripts go, so the
# installed reference carries no JavaScript library of its own.
file(GLOB pages ${DIR}/*.html)
foreach(page ${pages})
  file(READ ${page} text)
  string(REPLACE "<script type=\"text/javascript\" src=\"jquery.js\"></script>\n" "" text "${text}")
  string(REPLACE "<script type=\"text/javascript\" src=\"dynsections.js\"></script>\n" "" text "${text}")
  file(WRITE ${page} "${text}")
endforeach()
file(REMOVE ${DIR}/jquery.js ${DIR}/dynsections.js ${DIR}/menudata.js)
