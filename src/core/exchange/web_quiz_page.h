// The web quiz page as built into the program from resources/webquiz/:
// everything before the quiz's JSON data and everything after it. The
// build puts the style sheet and the script into the markup and their
// SHA-256 hashes into its Content-Security-Policy.
#ifndef VEXLORM_EXCHANGE_WEB_QUIZ_PAGE_H_
#define VEXLORM_EXCHANGE_WEB_QUIZ_PAGE_H_

#include <string_view>

namespace vexlorm {

std::string_view WebQuizPageBeforeData();
std::string_view WebQuizPageAfterData();

}  // namespace vexlorm

#endif  // VEXLORM_EXCHANGE_WEB_QUIZ_PAGE_H_
