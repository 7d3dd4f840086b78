# name_worker.cmake: writes the service worker, named for the files it keeps
# and holding the digest of each; "./" is the page, index.html.
#     cmake -DSITE=dir -DFILES="a;b" -DTEMPLATE=sw.js.in -P name_worker.cmake
set(contents "")
set(files "")
foreach(file ${FILES})
    if(file STREQUAL "./")
        file(SHA256 ${SITE}/index.html hash)
    else()
        file(SHA256 ${SITE}/${file} hash)
    endif()
    string(APPEND contents "${file} ${hash}\n")
    list(APPEND files "\"${file}\": \"${hash}\"")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 version)
list(JOIN files ", " files)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
