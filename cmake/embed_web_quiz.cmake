# Builds the web quiz page into a C++ source: cmake -DPAGE_DIR=... -DOUT=...
# -P embed_web_quiz.cmake. The style sheet and the script go into the
# markup's @STYLE@ and @SCRIPT@, their SHA-256 hashes (base64, as a
# Content-Security-Policy names them) into @STYLE_HASH@ and @SCRIPT_HASH@;
# the page is then cut at @DATA@, where the export puts the quiz.

# The base64 form of a hex string of whole bytes.
function(hex_to_base64 hex out)
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  string(LENGTH "${hex}" length)
  set(result "")
  set(i 0)
  while(i LESS length)
    math(EXPR left "${length} - ${i}")
    if(left GREATER_EQUAL 6)
      set(take 6)
    else()
      set(take ${left})
    endif()
    string(SUBSTRING "${hex}" ${i} ${take} group)
    # Pad the group to three bytes; the missing ones become "=".
    set(padded "${group}000000")
    string(SUBSTRING "${padded}" 0 6 padded)
    math(EXPR value "0x${padded}")
    foreach(shift 18 12 6 0)
      math(EXPR index "(${value} >> ${shift}) & 63")
      string(SUBSTRING "${alphabet}" ${index} 1 c)
      string(APPEND result "${c}")
    endforeach()
    if(take EQUAL 2)
      string(LENGTH "${result}" n)
      math(EXPR n "${n} - 2")
      string(SUBSTRING "${result}" 0 ${n} result)
      string(APPEND result "==")
    elseif(take EQUAL 4)
      string(LENGTH "${result}" n)
      math(EXPR n "${n} - 1")
      string(SUBSTRING "${result}" 0 ${n} result)
      string(APPEND result "=")
    endif()
    math(EXPR i "${i} + ${take}")
  endwhile()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

file(READ "${PAGE_DIR}/page.html" page)
file(READ "${PAGE_DIR}/quiz.css" style)
file(READ "${PAGE_DIR}/quiz.js" script)
string(SHA256 style_sha "${style}")
string(SHA256 script_sha "${script}")
hex_to_base64("${style_sha}" style_hash)
hex_to_base64("${script_sha}" script_hash)
string(REPLACE "@STYLE_HASH@" "sha256-${style_hash}" page "${page}")
string(REPLACE "@SCRIPT_HASH@" "sha256-${script_hash}" page "${page}")
string(REPLACE "@STYLE@" "${style}" page "${page}")
string(REPLACE "@SCRIPT@" "${script}" page "${page}")
string(FIND "${page}" "@DATA@" at)
if(at LESS 0)
  message(FATAL_ERROR "page.html has no @DATA@")
endif()
string(SUBSTRING "${page}" 0 ${at} before)
math(EXPR after_start "${at} + 6")
string(SUBSTRING "${page}" ${after_start} -1 after)

function(as_bytes text out)
  string(HEX "${text}" hex)
  string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
  # A line break every 16 bytes keeps the source readable by tools.
  string(REPEAT "0x..," 16 line)
  string(REGEX REPLACE "(${line})" "\\1\n" bytes "${bytes}")
  set(${out} "${bytes}" PARENT_SCOPE)
endfunction()
as_bytes("${before}" before_bytes)
as_bytes("${after}" after_bytes)
file(WRITE "${OUT}.tmp"
"// Made by cmake/embed_web_quiz.cmake from resources/webquiz/; do not edit.
#include \"exchange/web_quiz_page.h\"

namespace vexlorm {

namespace {

const unsigned char kBefore[] = {
${before_bytes}};
const unsigned char kAfter[] = {
${after_bytes}};

}  // namespace

std::string_view WebQuizPageBeforeData() {
  return std::string_view(reinterpret_cast<const char*>(kBefore),
                          sizeof kBefore);
}

std::string_view WebQuizPageAfterData() {
  return std::string_view(reinterpret_cast<const char*>(kAfter),
                          sizeof kAfter);
}

}  // namespace vexlorm
")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
