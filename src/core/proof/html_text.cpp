/*
 * Turns text into HTML character data byte by byte; code page 932 text is decoded to UTF-8 first
 * and then takes the same path.
 */
#include "proof/html_text.h"

#include "platform/cp932_convert.h"

namespace vexlorm {

std::string HtmlEscaped(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + utf8.size() / 8);
  for (const char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        // Without the cast, bytes of multi-byte characters would be negative where char is signed,
        // and so count as controls.
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F)
          out += "\xEF\xBF\xBD";
        else
          out.push_back(c);
    }
  }
  return out;
}

std::string HtmlFromCp932(std::string_view cp932) {
  return HtmlEscaped(Cp932ToDisplay(cp932));
}

}  // namespace vexlorm
