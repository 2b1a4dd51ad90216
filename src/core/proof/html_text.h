// Text put into an HTML page.
#ifndef VEXLORM_PROOF_HTML_TEXT_H_
#define VEXLORM_PROOF_HTML_TEXT_H_

#include <string>
#include <string_view>

namespace vexlorm {

// UTF-8 text as HTML character data: "&", "<", ">", '"' and "'" as
// references, and every control character (which a page may not hold) as
// U+FFFD.
std::string HtmlEscaped(std::string_view utf8);

// A code page 932 text for the page: decoded for display (a byte without
// a character as U+FFFD), then escaped.
std::string HtmlFromCp932(std::string_view cp932);

}  // namespace vexlorm

#endif  // VEXLORM_PROOF_HTML_TEXT_H_
