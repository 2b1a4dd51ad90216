// The main window (object name "VEXLORM"): menu 1000 with accelerators
// 2000, the toolbar, the genre selector bar and the eight genre lists. Every
// command goes to the editor; the window implements the dialogs the editor
// asks for.
#ifndef VEXLORM_APP_MAIN_WINDOW_H_
#define VEXLORM_APP_MAIN_WINDOW_H_

#include <QList>
#include <QMainWindow>
#include <QStringList>
#include <QUrl>
#include <array>
#include <deque>
#include <map>
#include <memory>
#include <optional>

#include "commands/commands.h"
#include "document/document_view.h"
#include "editor/command_states.h"
#include "editor/editor.h"
#include "editor/editor_dialogs.h"
#include "editor/workspace.h"
#include "settings/window_placement.h"

class QAction;
class QMenu;
class QTimer;

namespace vexlorm {

class GenreListView;
class ProofListWindow;
class SelectorBar;
class QtHost;

class MainWindow : public QMainWindow,
                   public DocumentView,
                   public CommandEnabler,
                   public EditorDialogs {
  Q_OBJECT
 public:
  // `host` null: the window makes and uses its own QtHost. Tests pass a
  // scripted host. The workspace's settings must be loaded before.
  MainWindow(Workspace& workspace, Host* host = nullptr);
  ~MainWindow() override;

  // The start-up step after the window is shown: load `path` when given,
  // otherwise post CM_NEW.
  void StartWith(const std::string& path);

  // A later start of the editor handed over `path` (bytes, absolute; empty
  // for none): the window comes to the front, and the file is taken as a
  // drop on the window takes it (a source file opens after the save
  // prompt). It waits while a modal dialog or a menu is open, and until
  // StartTakingHandedFiles; files come in the order they were handed.
  void TakeHandedFile(const std::string& path);
  // The start-up is over (the recovery question answered, the command-line
  // file opened): handed files are taken from now on.
  void StartTakingHandedFiles();

  // WM_COMMAND: every command of the table goes through here to the editor.
  // A command that runs out of memory is stopped, the document is put back
  // as it was before it, and "メモリが足りません" is shown.
  void DispatchCommand(int command);
  // A posted command: runs after the current event is handled.
  void PostCommand(int command);
  // WM_SIZE: lays out the toolbar, the selector bar and the lists from the
  // settings and the client area.
  void Relayout();

  QAction* Action(int command) const;
  QMenu* GenreMenu() const { return genre_menu_; }
  QMenu* EditMenu() const { return edit_menu_; }
  // The lists' context menu: the Edit menu's commands at `global`.
  void ShowListContextMenu(const QPoint& global);
  QMenu* RecentFilesMenu() const { return recent_menu_; }
  GenreListView* ListView(int genre) const { return list_views_[genre]; }
  GenreListView* CurrentListView() const;
  // After a modal dialog: the main window active, the current list focused.
  void ReturnFocusToList();
  SelectorBar* Selector() const { return selector_; }
  QWidget* Toolbar() const { return toolbar_; }
  Workspace& workspace() { return workspace_; }
  Editor& editor() { return *editor_; }
  QtHost* qt_host() const { return qt_host_.get(); }
  // The duplicates and problems windows; null until first shown.
  ProofListWindow* DuplicatesWindow() const { return duplicates_window_; }
  ProofListWindow* SetProblemsWindow() const { return problems_window_; }

  // DocumentView.
  void SetStatusText(const std::string& text) override;
  void GenreNamesChanged() override;
  void ShowGenre(int genre) override;
  void SetTitleText(const std::string& text) override;
  // CommandEnabler.
  void EnableCommand(int command, bool enable, bool menu_only) override;
  // EditorDialogs.
  void RunQuestionEdit(QuestionEditor& editor) override;
  DataNamesChoice ChooseDataNames(const DataNamesRequest& request) override;
  bool FillFindDialog(SearchState& search) override;
  bool FillReplaceDialog(SearchState& search) override;
  bool EditGenreNames(std::array<std::string, kGenreCount>& names) override;
  bool EditSettings(Settings& settings) override;
  void ShowAbout() override;
  void CloseMainWindow() override;
  void SettingsChanged() override;
  void ShowDuplicates(const ProofList& list) override;
  void ShowSetProblems(const ProofList& list) override;
  void DocumentChanged(bool replaced) override;
  void PrintProofSheet(const ProofSheetItems& items, bool preview) override;
  TablePreviewChoice PreviewTableImport(
      const TablePreviewRequest& request) override;

  // WM_INITMENU: the check mark on the current genre's item.
  void InitMenu();
  // The recent files submenu from the list: one item per file, named by
  // the file's name, its full path as the tip.
  void UpdateRecentFilesMenu();
  // Files dropped on the window or on the list before `list_row` (< 0: not
  // on a list). Handled once the drop itself is over, so that the program
  // the files came from is not kept waiting by a message box.
  void DropUrls(const QList<QUrl>& urls, int list_row);

 protected:
  bool event(QEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildMenu();
  void AddMenuItems(QMenu* menu, const std::vector<MenuItemDef>& items,
                    const std::map<int, QList<QKeySequence>>& shortcuts);
  void BuildChildren();
  void StoreWindowRect();
  // Until the author resizes the window, the inside size follows the frame
  // margins so that the frame keeps the size restored from the settings.
  void KeepRestoredFrame();
  void TakeNextHandedFile();
  void OnListNotified();
  void OnListDoubleClicked();
  void Destroyed();
  // The list window in `*window`, made on first use.
  // Brings the open list windows up to date with the document, once per
  // turn of the event loop however many changes came.
  void RefreshProofLists();
  ProofListWindow* MakeProofList(ProofListWindow** window, const char* name,
                                 const QStringList& columns);

  Workspace& workspace_;
  std::unique_ptr<QtHost> qt_host_;
  Host* host_;
  std::unique_ptr<Editor> editor_;
  std::map<int, QAction*> actions_;
  QMenu* file_menu_ = nullptr;
  QMenu* genre_menu_ = nullptr;
  QMenu* edit_menu_ = nullptr;
  QMenu* recent_menu_ = nullptr;
  QWidget* client_ = nullptr;
  QWidget* toolbar_ = nullptr;
  SelectorBar* selector_ = nullptr;
  std::array<GenreListView*, kGenreCount> list_views_{};
  ProofListWindow* duplicates_window_ = nullptr;
  ProofListWindow* problems_window_ = nullptr;
  bool proof_refresh_pending_ = false;
  int char_height_ = 16;
  int average_char_width_ = 8;
  bool destroyed_ = false;
  std::deque<std::string> handed_files_;
  bool taking_handed_files_ = false;
  QTimer* handed_files_timer_ = nullptr;
  // The frame rectangle restored at start, while the window keeps it; the
  // inside size and the frame margins it was last given for.
  std::optional<PixelRect> restored_frame_;
  QSize placed_size_;
  FrameMargins placed_margins_;
};

}  // namespace vexlorm

#endif  // VEXLORM_APP_MAIN_WINDOW_H_
