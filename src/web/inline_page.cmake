# inline_page.cmake: writes the page with its style and scripts inside it, its
# content security policy allowing each of them by its hash.
#     cmake -DTEMPLATE=index.html.in -DOUTPUT=index.html -DSTYLE=page.css -DEARLY=early.js -DGLUE=mokepi.js
#           -DSCRIPT=page.js
#           -Dcaption=... -Dshort_name=... -P inline_page.cmake

# A CSP source for a text: 'sha256-' and its digest in base64.
function(hash_source text out)
    string(SHA256 hex "${text}")
    set(digits "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
    set(encoded "")
    # 32 bytes: ten groups of three, then two bytes and one '='.
    foreach(at RANGE 0 60 6)
        string(SUBSTRING ${hex} ${at} 6 group)
        string(LENGTH ${group} length)
        if(length EQUAL 4)
            string(APPEND group "00")
        endif()
        math(EXPR bits "0x${group}")
        foreach(shift 18 12 6 0)
            math(EXPR digit "(${bits} >> ${shift}) & 63")
            string(SUBSTRING ${digits} ${digit} 1 c)
            string(APPEND encoded ${c})
        endforeach()
    endforeach()
    string(SUBSTRING ${encoded} 0 43 encoded)
    set(${out} "'sha256-${encoded}='" PARENT_SCOPE)
endfunction()

# Each as it is in its file, which must not end its own element early.
function(inline_text file out hash)
    file(READ ${file} text)
    if(text MATCHES "</(script|style)" OR text MATCHES "<!--")
        message(FATAL_ERROR "${file} holds what would end it early in the page")
    endif()
    hash_source("${text}" source)
    set(${out} "${text}" PARENT_SCOPE)
    set(${hash} "${source}" PARENT_SCOPE)
endfunction()

inline_text(${STYLE} style style_hash)
inline_text(${EARLY} early early_hash)
inline_text(${GLUE} glue glue_hash)
inline_text(${SCRIPT} script script_hash)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
