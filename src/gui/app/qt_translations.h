// Qt's own texts in Japanese: the file dialogs, the standard buttons and the
// text boxes' context menus speak the program's language whatever the
// locale is.
#ifndef VEXLORM_APP_QT_TRANSLATIONS_H_
#define VEXLORM_APP_QT_TRANSLATIONS_H_

class QCoreApplication;

namespace vexlorm {

// Loads Qt's Japanese catalogue (qtbase_ja from Qt's translations
// directory) into `app`. False when it is not installed; Qt's texts then
// stay English and the program runs on.
bool InstallQtTranslations(QCoreApplication& app);

}  // namespace vexlorm

#endif  // VEXLORM_APP_QT_TRANSLATIONS_H_
