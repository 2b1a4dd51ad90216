#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusTipEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <optional>
#include <vector>

#include "app/about_dialog.h"
#include "app/accessible_parts.h"
#include "app/environment_dialog.h"
#include "app/qt_host.h"
#include "app/qt_shell_services.h"
#include "commands/commands.h"
#include "document/genre_list_view.h"
#include "document/genre_names_dialog.h"
#include "document/question_edit_dialog.h"
#include "files/make_data_dialog.h"
#include "files/table_preview_dialog.h"
#include "platform/cp932_convert.h"
#include "platform/path_display.h"
#include "proof/proof_list_window.h"
#include "proof/proof_sheet_printing.h"
#include "search/search_dialog.h"
#include "search/search_state.h"
#include "settings/window_placement.h"
#include "source/source_file.h"
#include "ui/instant_mnemonics.h"
#include "ui/main_toolbar.h"
#include "ui/selector_bar.h"
#include "ui/text_font.h"

namespace vexlorm {

namespace {

QString Display(const std::string& cp932) {
  return QString::fromUtf8(Cp932ToDisplay(cp932));
}

// Width of a drop-down combo box in `font` beyond the room its text gets.
int ComboBoxChromeWidth(const QFont& font) {
  QComboBox probe;
  probe.setFont(font);
  QStyleOptionComboBox option;
  option.initFrom(&probe);
  constexpr int kWidth = 400;
  option.rect = QRect(0, 0, kWidth, probe.sizeHint().height());
  const QRect field = probe.style()->subControlRect(
      QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &probe);
  // The label is drawn one pixel in from each side of the field.
  return kWidth - field.width() + 2;
}

}  // namespace

MainWindow::MainWindow(Workspace& workspace, Host* host)
    : workspace_(workspace) {
  setObjectName("VEXLORM");
  setWindowTitle("Vexlorm");
  if (!host) {
    qt_host_ = std::make_unique<QtHost>(this);
    host = qt_host_.get();
  }
  host_ = host;
  workspace_.host = host_;
  workspace_.executable_directory =
      QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
  editor_ = std::make_unique<Editor>(workspace_, *this, *this);
  setWindowIcon(QIcon(":/vexlorm/icon.png"));
  setAcceptDrops(true);

  // WM_CREATE, in its order.
  StartShellServices(this);
  UseJapaneseTextFont();
  UseInstantMnemonics();
  // The selector bar's C and A: those of the font its names and status text
  // are drawn in, so that 16 bytes of full-width characters fit the box.
  const QFont text_font = JapaneseTextFont();
  char_height_ = QFontMetrics(text_font).height();
  average_char_width_ = ByteCharWidth(text_font);
  BuildMenu();
  BuildChildren();
  workspace_.document.SetView(this);
  if (qt_host_) {
    qt_host_->SetStatusSink([this](const QString& text) {
      if (selector_) selector_->SetStatusText(text, true);
    });
  }
  workspace_.document.SwitchGenre(0);
  if (workspace_.settings.can_read_kzq) {
    auto* load = new QAction(QString::fromUtf8(kLoadDataMenuText), this);
    load->setObjectName(QString::number(CM_LOADDATA));
    connect(load, &QAction::triggered, this,
            [this] { DispatchCommand(CM_LOADDATA); });
    actions_[CM_LOADDATA] = load;
    file_menu_->insertAction(actions_[CM_IMPORT], load);
  }

  // Position: the saved frame rectangle with Anchor when a window there can
  // be seen, else the system's default.
  std::vector<PixelRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect g = screen->geometry();
    screens.push_back({g.x(), g.y(), g.width(), g.height()});
  }
  if (std::optional<PixelRect> frame =
          SavedFrameRect(workspace_.settings, screens)) {
    // A window's position is its frame's, its size the inside's. The frame
    // margins are known only once the window system has framed the shown
    // window, so the window starts as if it had none, and KeepRestoredFrame
    // gives the inside its size when they come.
    move(frame->x, frame->y);
    resize(frame->width, frame->height);
    restored_frame_ = *frame;
    placed_size_ = size();
  } else {
    resize(600, 360);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect area = screen->availableGeometry();
      move(area.x() + area.width() / 8, area.y() + area.height() / 8);
    }
  }
}

MainWindow::~MainWindow() {
  Destroyed();
  for (GenreListView* view : list_views_) view->disconnect(this);
  workspace_.document.SetView(nullptr);
  if (workspace_.host == host_ && qt_host_) workspace_.host = nullptr;
}

void MainWindow::BuildMenu() {
  // One QAction per command; several shortcuts each. A disabled action greys
  // its menu item and fires no key. The accelerators come first, so an item
  // whose text names no key shows its desktop shortcut.
  std::map<int, QList<QKeySequence>> shortcuts;
  for (const std::vector<AcceleratorDef>* table :
       {&Accelerators(), &DesktopShortcuts()}) {
    for (const AcceleratorDef& a : *table) {
      QKeySequence key(QString::fromLatin1(a.key));
      if (a.keypad)
        key = QKeySequence(key[0].toCombined() | Qt::KeypadModifier);
      shortcuts[a.command].append(key);
    }
  }
  for (const MenuPopupDef& popup : MainMenu()) {
    QMenu* menu = menuBar()->addMenu(QString::fromUtf8(popup.title));
    connect(menu, &QMenu::aboutToShow, this, &MainWindow::InitMenu);
    AddMenuItems(menu, popup.items, shortcuts);
    if (popup.items.front().command == CM_NEW) file_menu_ = menu;
    if (popup.items.front().command == CM_GENRENAMES) genre_menu_ = menu;
    if (popup.items.front().command == CM_UNDO) edit_menu_ = menu;
  }
  UpdateRecentFilesMenu();
}

void MainWindow::AddMenuItems(
    QMenu* menu, const std::vector<MenuItemDef>& items,
    const std::map<int, QList<QKeySequence>>& shortcuts) {
  for (const MenuItemDef& item : items) {
    if (item.submenu) {
      QMenu* submenu = menu->addMenu(QString::fromUtf8(item.text));
      submenu->setToolTipsVisible(true);
      AddMenuItems(submenu, item.submenu->items, shortcuts);
      if (item.submenu->items.front().command == CM_RECENT1)
        recent_menu_ = submenu;
      continue;
    }
    if (item.command == 0) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(QString::fromUtf8(item.text));
    action->setObjectName(QString::number(item.command));
    auto it = shortcuts.find(item.command);
    if (it != shortcuts.end()) {
      action->setShortcuts(it->second);
      action->setShortcutContext(Qt::WindowShortcut);
    }
    const int command = item.command;
    connect(action, &QAction::triggered, this,
            [this, command] { DispatchCommand(command); });
    actions_[item.command] = action;
  }
}

void MainWindow::UpdateRecentFilesMenu() {
  if (!recent_menu_) return;
  const RecentFiles& recent = workspace_.settings.recent;
  for (int i = 0; i < kRecentFileCount; ++i) {
    QAction* action = Action(CM_RECENT1 + i);
    if (!action) continue;
    const std::string* path = recent.At(i);
    action->setVisible(path != nullptr);
    if (!path) continue;
    action->setText(QString::fromUtf8(
        RecentFileMenuText(i, PathForDisplay(FileTitle(*path)))));
    action->setToolTip(QString::fromUtf8(PathForDisplay(*path)));
  }
  if (QAction* clear = Action(CM_RECENTCLEAR))
    clear->setEnabled(!recent.empty());
  recent_menu_->menuAction()->setEnabled(!recent.empty());
}

void MainWindow::BuildChildren() {
  client_ = new QWidget(this);
  client_->setObjectName("client");
  // The lists' own background, from the palette, shows where no list is.
  client_->setBackgroundRole(QPalette::Base);
  client_->setAutoFillBackground(true);
  client_->installEventFilter(this);
  setCentralWidget(client_);

  toolbar_ =
      CreateToolbar(client_, [this](int command) { PostCommand(command); });

  SelectorMetrics m;
  m.char_height = char_height_;
  m.average_char_width = average_char_width_;
  // V stands for the drop-down button: the part of the box that shows no
  // text, as this style draws it, when that is wider than a scroll bar.
  m.scroll_bar_width =
      std::max(style()->pixelMetric(QStyle::PM_ScrollBarExtent),
               ComboBoxChromeWidth(JapaneseTextFont()));
  selector_ = new SelectorBar(m, client_);
  InstallAccessibleParts();
  MarkAsStatusLine(selector_->status());
  // Ctrl+A selects the questions only from a list; the combo box keeps it.
  selector_->combo()->installEventFilter(this);
  connect(selector_, &SelectorBar::GenreChosen, this,
          [this](int genre) { editor_->Run(CM_GENRE1 + genre); });

  for (int g = 0; g < kGenreCount; ++g) {
    auto* view = new GenreListView(&workspace_.document.List(g), g, client_);
    view->hide();
    connect(view, &GenreListView::Notified, this, &MainWindow::OnListNotified);
    connect(view, &GenreListView::EnterPressed, this,
            [this] { editor_->EditCurrent(); });
    connect(view, &GenreListView::DoubleClicked, this,
            &MainWindow::OnListDoubleClicked);
    connect(view, &GenreListView::MoveDropped, this,
            [this](int row) { editor_->MoveSelectionTo(row); });
    connect(view, &GenreListView::FilesDropped, this, &MainWindow::DropUrls);
    connect(view, &GenreListView::ContextMenuRequested, this,
            &MainWindow::ShowListContextMenu);
    list_views_[g] = view;
  }
  GenreNamesChanged();
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  KeepRestoredFrame();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  KeepRestoredFrame();
}

void MainWindow::KeepRestoredFrame() {
  if (!restored_frame_) return;
  // Resized by the author or the window system, or no longer in its normal
  // state: the window's size is theirs from now on.
  if (isMinimized() || isMaximized() || isFullScreen() ||
      size() != placed_size_) {
    restored_frame_.reset();
    return;
  }
  const QRect frame = frameGeometry();
  const QRect inside = geometry();
  const FrameMargins margins{
      inside.left() - frame.left(), inside.top() - frame.top(),
      frame.right() - inside.right(), frame.bottom() - inside.bottom()};
  if (margins == placed_margins_) return;
  placed_margins_ = margins;
  const PixelRect want = InsideRectForFrame(*restored_frame_, margins);
  placed_size_ = QSize(want.width, want.height);
  resize(placed_size_);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::Resize) Relayout();
  if (selector_ && watched == selector_->combo() &&
      event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->keyCombination() ==
        QKeyCombination(Qt::ControlModifier, Qt::Key_A)) {
      event->accept();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::Relayout() {
  if (!client_) return;
  const int w = client_->width();
  const int h = client_->height();
  int y = 0;
  if (workspace_.settings.buttons) {
    toolbar_->setGeometry(0, 0, w, 22);
    toolbar_->show();
    y = 22;
  } else {
    toolbar_->hide();
  }
  if (workspace_.settings.genre_selector) {
    const int bar = selector_->BarHeight();
    selector_->setGeometry(0, y, w, bar);
    selector_->show();
    selector_->update();
    y += bar;
  } else {
    selector_->hide();
  }
  for (GenreListView* view : list_views_)
    view->setGeometry(0, y, w, std::max(0, h - y));
}

QAction* MainWindow::Action(int command) const {
  auto it = actions_.find(command);
  return it == actions_.end() ? nullptr : it->second;
}

GenreListView* MainWindow::CurrentListView() const {
  return list_views_[workspace_.document.current_genre()];
}

void MainWindow::StartWith(const std::string& path) {
  if (path.empty()) {
    PostCommand(CM_NEW);
  } else {
    editor_->StartWith(path);
    UpdateRecentFilesMenu();
  }
}

void MainWindow::TakeHandedFile(const std::string& path) {
  if (destroyed_) return;
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
  if (path.empty()) return;
  handed_files_.push_back(path);
  if (!handed_files_timer_) {
    handed_files_timer_ = new QTimer(this);
    handed_files_timer_->setInterval(100);
    connect(handed_files_timer_, &QTimer::timeout, this,
            &MainWindow::TakeNextHandedFile);
  }
  handed_files_timer_->start();
}

void MainWindow::StartTakingHandedFiles() {
  taking_handed_files_ = true;
  if (handed_files_timer_ && !handed_files_.empty())
    handed_files_timer_->start();
}

void MainWindow::TakeNextHandedFile() {
  // A dialog or a menu of the author's comes first: the file waits until
  // it is closed, as a file chosen in the Open dialog would.
  if (!taking_handed_files_ || destroyed_ || handed_files_.empty() ||
      QApplication::activeModalWidget() || QApplication::activePopupWidget())
    return;
  const std::string path = std::move(handed_files_.front());
  handed_files_.pop_front();
  if (handed_files_.empty()) handed_files_timer_->stop();
  raise();
  activateWindow();
  StoreWindowRect();
  editor_->DropFiles({path}, -1);
  UpdateRecentFilesMenu();
}

void MainWindow::PostCommand(int command) {
  QTimer::singleShot(0, this, [this, command] { DispatchCommand(command); });
}

void MainWindow::StoreWindowRect() {
  if (isMinimized() || isMaximized()) return;
  QRect frame = frameGeometry();
  Settings& s = workspace_.settings;
  s.x = frame.x();
  s.y = frame.y();
  s.w = frame.width();
  s.h = frame.height();
}

void MainWindow::OnListNotified() {
  // Focus changes while the window is being torn down are no commands.
  if (destroyed_) return;
  StoreWindowRect();
  editor_->ListNotified();
}

void MainWindow::OnListDoubleClicked() {
  StoreWindowRect();
  QAction* edit = Action(CM_EDITQUESTION);
  if (edit && edit->isEnabled()) editor_->EditCurrent();
}

void MainWindow::DispatchCommand(int command) {
  StoreWindowRect();
  editor_->Run(command);
  UpdateRecentFilesMenu();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  AcceptFilesAsCopy(event);
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
  AcceptFilesAsCopy(event);
}

void MainWindow::dropEvent(QDropEvent* event) {
  if (!AcceptFilesAsCopy(event)) return;
  DropUrls(event->mimeData()->urls(), -1);
}

void MainWindow::ShowListContextMenu(const QPoint& global) {
  // The Edit menu's own actions: the same texts, states and keys.
  if (!edit_menu_) return;
  StoreWindowRect();
  editor_->UpdateCommandStatesNow();
  QMenu menu(this);
  menu.setObjectName("LISTMENU");
  menu.addActions(edit_menu_->actions());
  menu.exec(global);
}

bool MainWindow::focusNextPrevChild(bool next) {
  // Tab and Shift+Tab go between the genre combo box and the list, the two
  // places that take keys (the toolbar's buttons take none).
  Q_UNUSED(next);
  GenreListView* list = CurrentListView();
  QWidget* combo = selector_ ? selector_->combo() : nullptr;
  if (!list || !combo) return QMainWindow::focusNextPrevChild(next);
  const bool in_list = focusWidget() == list;
  if (in_list && combo->isVisible()) {
    combo->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  } else if (list->isVisible()) {
    list->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  }
  return true;
}

void MainWindow::DropUrls(const QList<QUrl>& urls, int list_row) {
  // A file's path as the file system's bytes: a name that is not UTF-8
  // stays percent-encoded in the URL and comes back byte for byte. Other
  // URLs name no file here and are refused with the rest.
  std::vector<std::string> paths;
  for (const QUrl& url : urls) {
    paths.push_back(url.isLocalFile()
                        ? QByteArray::fromPercentEncoding(
                              url.path(QUrl::FullyEncoded).toLatin1())
                              .toStdString()
                        : std::string());
  }
  QTimer::singleShot(0, this, [this, paths, list_row] {
    StoreWindowRect();
    editor_->DropFiles(paths, list_row);
    UpdateRecentFilesMenu();
  });
}

void MainWindow::RunQuestionEdit(QuestionEditor& editor) {
  EditQuestion(CurrentListView(), editor, *host_);
  ReturnFocusToList();
}

DataNamesChoice MainWindow::ChooseDataNames(const DataNamesRequest& request) {
  const DataNamesChoice choice = RunMakeDataDialog(this, request);
  ReturnFocusToList();
  return choice;
}

bool MainWindow::FillFindDialog(SearchState& search) {
  const bool search_requested = RunSearchDialog(this, search, *host_) == 1;
  ReturnFocusToList();
  return search_requested;
}

bool MainWindow::FillReplaceDialog(SearchState& search) {
  const bool search_requested = RunSearchDialog(this, search, *host_) == 1;
  ReturnFocusToList();
  return search_requested;
}

bool MainWindow::EditGenreNames(std::array<std::string, kGenreCount>& names) {
  const bool decided = RunGenreNamesDialog(this, names, *host_) == 1;
  ReturnFocusToList();
  return decided;
}

TablePreviewChoice MainWindow::PreviewTableImport(
    const TablePreviewRequest& request) {
  const TablePreviewChoice choice = RunTablePreviewDialog(this, request);
  ReturnFocusToList();
  return choice;
}

bool MainWindow::EditSettings(Settings& settings) {
  const bool changed = RunEnvironmentDialog(this, settings, *host_) == 1;
  ReturnFocusToList();
  return changed;
}

void MainWindow::ShowAbout() {
  RunAboutDialog(this);
  ReturnFocusToList();
}

void MainWindow::ReturnFocusToList() {
  // The dialog's window is gone: the main window is made active again and
  // the keys go to the current list, whatever window manager runs.
  if (destroyed_ || !isVisible()) return;
  activateWindow();
  if (GenreListView* view = CurrentListView(); view->isVisible())
    view->setFocus(Qt::OtherFocusReason);
}

void MainWindow::CloseMainWindow() { close(); }

void MainWindow::SettingsChanged() {
  QTimer::singleShot(0, this, [this] { Relayout(); });
}

namespace {

template <std::size_t N>
QStringList Columns(const std::array<const char*, N>& names) {
  QStringList columns;
  for (const char* name : names) columns << QString::fromUtf8(name);
  return columns;
}

}  // namespace

ProofListWindow* MainWindow::MakeProofList(ProofListWindow** window,
                                           const char* name,
                                           const QStringList& columns) {
  if (!*window) {
    *window = new ProofListWindow(columns, this);
    (*window)->setObjectName(name);
    connect(*window, &ProofListWindow::JumpRequested, this,
            [this](int genre, std::uint64_t entry) {
              editor_->JumpToQuestion(genre, entry);
            });
  }
  return *window;
}

void MainWindow::ShowDuplicates(const ProofList& list) {
  MakeProofList(&duplicates_window_, "DUPLICATES", Columns(kDuplicateColumns))
      ->ShowList(list);
}

void MainWindow::ShowSetProblems(const ProofList& list) {
  MakeProofList(&problems_window_, "SETPROBLEMS", Columns(kSetProblemColumns))
      ->ShowList(list);
}

void MainWindow::DocumentChanged(bool replaced) {
  if (replaced) {
    // What they listed was another document's.
    const QString note =
        QStringLiteral("別の文書になりました。もう一度検索すると一覧が出ます");
    if (duplicates_window_)
      duplicates_window_->Clear(QString::fromUtf8(kDuplicatesTitle), note);
    if (problems_window_)
      problems_window_->Clear(QString::fromUtf8(kSetProblemsTitle), note);
    return;
  }
  if (proof_refresh_pending_) return;
  const bool open = (duplicates_window_ && duplicates_window_->isVisible()) ||
                    (problems_window_ && problems_window_->isVisible());
  if (!open) return;
  proof_refresh_pending_ = true;
  QTimer::singleShot(0, this, [this] { RefreshProofLists(); });
}

void MainWindow::RefreshProofLists() {
  proof_refresh_pending_ = false;
  if (duplicates_window_ && duplicates_window_->isVisible())
    duplicates_window_->Refresh(editor_->DuplicateList());
  if (problems_window_ && problems_window_->isVisible())
    problems_window_->Refresh(editor_->SetProblemList());
}

void MainWindow::PrintProofSheet(const ProofSheetItems& items, bool preview) {
  if (preview) {
    PreviewProofSheet(this, items);
  } else {
    vexlorm::PrintProofSheet(this, items);
  }
}

void MainWindow::InitMenu() {
  const int current = workspace_.document.current_genre();
  for (int g = 0; g < kGenreCount; ++g) {
    // Only the current genre is checkable: a style draws an empty box
    // beside every unchecked checkable item.
    if (QAction* a = Action(CM_GENRE1 + g)) {
      a->setCheckable(g == current);
      a->setChecked(g == current);
    }
  }
}

void MainWindow::SetStatusText(const std::string& text) {
  selector_->SetStatusText(QString::fromUtf8(text), false);
}

void MainWindow::GenreNamesChanged() {
  const Document& doc = workspace_.document;
  QComboBox* combo = selector_->combo();
  QSignalBlocker block(combo);
  combo->clear();
  for (int g = 0; g < kGenreCount; ++g) {
    combo->addItem(Display(doc.GenreName(g)));
    if (QAction* a = Action(CM_GENRE1 + g))
      a->setText(Display(GenreMenuItemText(g, doc.GenreName(g))));
    // A screen reader names each list by its genre.
    list_views_[g]->setAccessibleName(Display(doc.GenreName(g)));
  }
  combo->setCurrentIndex(doc.current_genre());
}

void MainWindow::ShowGenre(int genre) {
  for (int g = 0; g < kGenreCount; ++g) {
    if (g != genre) list_views_[g]->hide();
  }
  GenreListView* view = list_views_[genre];
  view->show();
  view->setFocus(Qt::OtherFocusReason);
  QSignalBlocker block(selector_->combo());
  selector_->combo()->setCurrentIndex(genre);
}

void MainWindow::SetTitleText(const std::string& text) {
  setWindowTitle(QString::fromUtf8(text));
}

void MainWindow::EnableCommand(int command, bool enable, bool menu_only) {
  // A greyed command that needs a word says why: on its button as a tip
  // (the toolbar's own tips are for buttons that can be pressed) and on its
  // menu item as the status tip the status line shows.
  const char* reason = GreyedCommandReason(command);
  const QString why = reason && !enable ? QString::fromUtf8(reason) : QString();
  if (!menu_only && toolbar_) {
    if (QWidget* button =
            toolbar_->findChild<QWidget*>(QString::number(command))) {
      button->setEnabled(enable);
      if (reason) button->setToolTip(why);
    }
  }
  if (QAction* a = Action(command)) {
    a->setEnabled(enable);
    if (reason) a->setStatusTip(why);
  }
}

bool MainWindow::event(QEvent* event) {
  // No status bar here: a menu item's status tip goes to the status line
  // while it is hovered, and the line comes back after.
  if (event->type() == QEvent::StatusTip && selector_) {
    const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
    if (tip.isEmpty()) {
      workspace_.document.UpdateStatusLine();
    } else {
      selector_->SetStatusText(tip, false);
    }
    return true;
  }
  return QMainWindow::event(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!editor_->CloseRequested()) {
    event->ignore();
    return;
  }
  Destroyed();
  event->accept();
}

void MainWindow::Destroyed() {
  // WM_DESTROY: quit help, release the 3-D look.
  if (destroyed_) return;
  destroyed_ = true;
  if (host_) host_->QuitHelp();
  StopShellServices(this);
}

}  // namespace vexlorm
