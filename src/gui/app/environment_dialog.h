// Dialog 17000, "環境設定": five of the settings.
#ifndef VEXLORM_APP_ENVIRONMENT_DIALOG_H_
#define VEXLORM_APP_ENVIRONMENT_DIALOG_H_

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace vexlorm {

class Host;
struct Settings;

class EnvironmentDialog : public QDialog {
  Q_OBJECT
 public:
  EnvironmentDialog(Settings& settings, Host& host, QWidget* parent);

  void accept() override;

 private:
  void Browse();

  Settings& settings_;
  Host& host_;
  QCheckBox* anchor_;
  QCheckBox* buttons_;
  QCheckBox* genre_selector_;
  QCheckBox* check_chr_;
  QLineEdit* driver_;
};

// Runs the dialog; 1 after "了解" (the settings were changed), 0 after "取消".
int RunEnvironmentDialog(QWidget* owner, Settings& settings, Host& host);

}  // namespace vexlorm

#endif  // VEXLORM_APP_ENVIRONMENT_DIALOG_H_
