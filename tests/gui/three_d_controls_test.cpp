// Loading the 3-D library: which file is taken from the two directories,
// what happens to a damaged one, the order of the three calls (through a
// stand-in library that records them), and the look our own CTL3DV2.DLL
// gives a dialog until it is released.
#include "platform/three_d_controls.h"

#include <dlfcn.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstdio>

#include "app/qt_library_loader.h"
#include "app/qt_shell_services.h"

using namespace vexlorm;

namespace {

// Place() copies this file under a DLL name, so a row that expects it to be used also shows that
// the loader goes by the path and not by the `.so` suffix.
const QString kRecorder =
    QStringLiteral(VEXLORM_TEST_BINARY_DIR "/tests/fixtures/ctl3d_recorder.so");
const QString kOwnLook =
    QStringLiteral(VEXLORM_TEST_BINARY_DIR "/system/CTL3DV2.DLL");

// A real library without the three entry points: the maths library.
QString ForeignLibrary() {
  Dl_info info{};
  // std::cos is overloaded; the pointer's type picks the `double` version, whose address then
  // leads dladdr to the library that holds it.
  double (*cosine)(double) = &std::cos;
  // dladdr returns 0 when no loaded object contains the address. The empty name returned then
  // makes the copy in Place() fail, and that failure is reported there.
  if (!dladdr(reinterpret_cast<void*>(cosine), &info) || !info.dli_fname)
    return {};
  return QString::fromLocal8Bit(info.dli_fname);
}

// A fixture file: "sys" or "win", a name, and what it holds.
struct Placed {
  QString directory;
  QString name;
  // Of the four kinds, kDirectory is the one the search passes over. The other three end it:
  // kGarbage and kForeign leave the dialogs without a library even when a usable file comes later.
  enum Kind { kRecorder, kGarbage, kDirectory, kForeign } kind;
};

// A private pair of directories with a record file beside them. QTemporaryDir removes the tree
// with the object, so each Dirs starts with no libraries and no recorded calls.
struct Dirs {
  QTemporaryDir temp;
  ThreeDDirectories directories;
  QString record;

  Dirs() {
    QDir(temp.path()).mkpath("sys");
    QDir(temp.path()).mkpath("win");
    directories.system_directory = (temp.path() + "/sys").toStdString();
    directories.windows_directory = (temp.path() + "/win").toStdString();
    record = temp.path() + "/record.txt";
    // The record's path travels through the environment, so this has to be set before a recorder
    // library is called. The variable outlives the object, and the next Dirs overwrites it.
    qputenv("VEXLORM_CTL3D_RECORD", record.toLocal8Bit());
  }
  QString Path(const QString& directory, const QString& name) const {
    return temp.path() + "/" + directory + "/" + name;
  }
  // The checks in here return from Place() itself, not from the test that called it: by default a
  // failed copy marks the test as failed while its remaining lines still run.
  void Place(const Placed& p) const {
    const QString path = Path(p.directory, p.name);
    switch (p.kind) {
      case Placed::kRecorder:
        QVERIFY(QFile::copy(kRecorder, path));
        break;
      case Placed::kGarbage: {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("MZ\x90\x00 this is not a library at all \x01\x02\x03", 40);
        break;
      }
      case Placed::kDirectory:
        QVERIFY(QDir().mkpath(path));
        break;
      case Placed::kForeign:
        QVERIFY(QFile::copy(ForeignLibrary(), path));
        break;
    }
  }
  // A record file that does not exist gives an empty list, which is how "no entry point was
  // called" looks to the test. SkipEmptyParts drops the empty piece after a closing newline.
  QStringList Recorded() const {
    QFile file(record);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(file.readAll()).split('\n', Qt::SkipEmptyParts);
  }
};

// Rebuilds one line of the record for comparison as text, so name, blank and `%p` have to match
// what the recorder writes. The longest name used, Ctl3dAutoSubclass, takes 17 characters; with
// the blank and a 64-bit pointer such as 0x7ffc12345678 it stays well below 64.
QString Line(const char* entry, void* instance) {
  char text[64];
  std::snprintf(text, sizeof text, "%s %p", entry, instance);
  return QString::fromLatin1(text);
}

}  // namespace

// Lets the list travel through a test data column, which stores its values by meta-type. The macro
// has to stand outside any namespace, hence its place after the anonymous one.
Q_DECLARE_METATYPE(QList<Placed>)

class ThreeDControlsTest : public QObject {
  Q_OBJECT
 private slots:
  // Together the rows fix the search order: the name counts before the directory, so CTL3DV2.DLL
  // in "win" beats CTL3D.DLL in "sys", and for the same name "sys" beats "win". `found` and `used`
  // are separate columns because a file can end the search and still not be usable.
  void TakesTheFirstFileFound_data() {
    QTest::addColumn<QList<Placed>>("placed");
    QTest::addColumn<QString>("found");  // "dir/name", or "" for none
    QTest::addColumn<bool>("used");
    QTest::newRow("only CTL3D.DLL, in the system directory")
        << QList<Placed>{{"sys", "CTL3D.DLL", Placed::kRecorder}}
        << "sys/CTL3D.DLL" << true;
    QTest::newRow("a damaged CTL3DV2.DLL is not followed by CTL3D.DLL")
        << QList<Placed>{{"sys", "CTL3DV2.DLL", Placed::kGarbage},
                         {"sys", "CTL3D.DLL", Placed::kRecorder}}
        << "sys/CTL3DV2.DLL" << false;
    QTest::newRow("none present: plain controls")
        << QList<Placed>{} << "" << false;
    QTest::newRow("CTL3DV2.DLL in the Windows directory comes before CTL3D.DLL")
        << QList<Placed>{{"win", "CTL3DV2.DLL", Placed::kRecorder},
                         {"sys", "CTL3D.DLL", Placed::kRecorder}}
        << "win/CTL3DV2.DLL" << true;
    QTest::newRow("the system directory comes before the Windows directory")
        << QList<Placed>{{"win", "CTL3D.DLL", Placed::kRecorder},
                         {"sys", "CTL3D.DLL", Placed::kRecorder}}
        << "sys/CTL3D.DLL" << true;
    QTest::newRow("a directory of the name is no library file")
        << QList<Placed>{{"sys", "CTL3DV2.DLL", Placed::kDirectory},
                         {"win", "CTL3D.DLL", Placed::kRecorder}}
        << "win/CTL3D.DLL" << true;
    QTest::newRow("a library lacking the entry points is left alone")
        << QList<Placed>{{"sys", "CTL3DV2.DLL", Placed::kForeign},
                         {"sys", "CTL3D.DLL", Placed::kRecorder}}
        << "sys/CTL3DV2.DLL" << false;
  }
  void TakesTheFirstFileFound() {
    QFETCH(QList<Placed>, placed);
    QFETCH(QString, found);
    QFETCH(bool, used);
    Dirs dirs;
    for (const Placed& p : placed) dirs.Place(p);
    // Only the address matters: it has to reappear in the lines the recorder writes.
    int instance_object = 0;
    void* instance = &instance_object;

    // Declared before the holder, so that it is destroyed after it when a failed check leaves the
    // function early.
    QtLibraryLoader loader;
    std::unique_ptr<ThreeDControls> holder =
        CreateThreeDControls(instance, dirs.directories, loader);
    const QString expected_path =
        found.isEmpty() ? QString() : dirs.temp.path() + "/" + found;
    // The path is reported even for a file that could not be used. With nothing found both sides
    // are empty, and an empty and a null QString compare equal.
    QCOMPARE(QString::fromStdString(holder->library_path), expected_path);
    QCOMPARE(holder->library != nullptr, used);
    const QStringList started =
        used ? QStringList{Line("Ctl3dRegister", instance),
                           Line("Ctl3dAutoSubclass", instance)}
             : QStringList{};
    // Creating the controls has already made both calls, registering first. For an unused library
    // the record must be empty, so a foreign or damaged file has had no recorded call either.
    QCOMPARE(dirs.Recorded(), started);

    // The release takes the holder over. Recorded() reads the whole file again, so the second
    // comparison covers the first two lines as well as the new one.
    ReleaseThreeDControls(std::move(holder));
    QStringList ended = started;
    if (used) ended << Line("Ctl3dUnregister", instance);
    QCOMPARE(dirs.Recorded(), ended);
  }

  void OwnLibraryDressesDialogsUntilReleased() {
    Dirs dirs;
    QVERIFY(QFile::copy(kOwnLook, dirs.Path("sys", "CTL3DV2.DLL")));
    StartShellServicesIn(nullptr, dirs.directories);
    QVERIFY(RunningThreeDControls() && RunningThreeDControls()->library);

    QDialog dialog;
    auto* edit = new QLineEdit(&dialog);
    edit->setGeometry(20, 20, 120, 24);
    dialog.resize(200, 80);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Format_RGB32 gives every pixel full alpha, as qRgb does, so colours can be compared as whole
    // values.
    QImage image =
        dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.pixel(5, 5), qRgb(192, 192, 192));  // light-grey face
    // The field covers x = 20 to 139 (20 + 120 - 1) and y = 20 to 43. Row 30 therefore cuts its
    // left edge at x = 20 and its right edge at x = 139, while (5, 5) above lies outside it.
    QCOMPARE(image.pixel(20, 30),
             qRgb(128, 128, 128));  // sunken edge of the field
    QCOMPARE(image.pixel(139, 30), qRgb(255, 255, 255));  // its lit side

    // A dialog's own style sheet keeps its say, and is all that is left
    // afterwards.
    const QString own = "QDialog QLineEdit { background-color: #ffff00; }";
    QDialog styled;
    styled.setStyleSheet(own);
    auto* styled_edit = new QLineEdit(&styled);
    styled_edit->setGeometry(20, 20, 120, 24);
    styled.resize(200, 80);
    styled.show();
    QVERIFY(QTest::qWaitForWindowExposed(&styled));
    image = styled.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.pixel(5, 5), qRgb(192, 192, 192));
    // The middle of the field (20 + 60, 20 + 12), away from the edges, where the dialog's own
    // yellow must win over the library's look.
    QCOMPARE(image.pixel(80, 32), qRgb(255, 255, 0));

    // Both dialogs are still open here: the release has to take the look off living widgets, not
    // just stop dressing new ones.
    StopShellServices(nullptr);
    QVERIFY(!RunningThreeDControls());
    image = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The plain face colour depends on the platform's style, so the check is only that the
    // library's grey is gone.
    QVERIFY(image.pixel(5, 5) != qRgb(192, 192, 192));
    QCOMPARE(dialog.styleSheet(), QString());
    QCOMPARE(styled.styleSheet(), own);
  }

  void WithoutTheFileDialogsStayPlain() {
    Dirs dirs;
    StartShellServicesIn(nullptr, dirs.directories);
    // Without a library file the controls object still exists; it merely holds no library. Code
    // that asks for it has to test both.
    QVERIFY(RunningThreeDControls() && !RunningThreeDControls()->library);
    QDialog dialog;
    dialog.resize(200, 80);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QImage image =
        dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // This also backs the test above: if plain dialogs were this grey anyway, finding the grey
    // there would prove nothing.
    QVERIFY(image.pixel(5, 5) != qRgb(192, 192, 192));
    StopShellServices(nullptr);
  }
};

QTEST_MAIN(ThreeDControlsTest)
#include "three_d_controls_test.moc"
