// Another program on the same display, for the clipboard tests: it reads or
// writes the question clipboard format the way any program that registers
// the name "QDATAforKEZAMO" would.
//
//   qt_clipboard_peer read   prints the format's data block (raw bytes) and
//                            exits 0; exits 2 when the format is absent
//   qt_clipboard_peer write  takes a data block on stdin, offers it as the
//                            only format, prints "ready" and serves it until
//                            another program takes the clipboard (or 30 s)
//   qt_clipboard_peer text   the same with a plain text and no question format
#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

namespace {

constexpr char kQuestionFormat[] =
    "application/x-qt-windows-mime;value=\"QDATAforKEZAMO\"";

int Read() {
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  if (!mime || !mime->hasFormat(kQuestionFormat)) return 2;
  const QByteArray block = mime->data(kQuestionFormat);
  std::fwrite(block.constData(), 1, static_cast<std::size_t>(block.size()),
              stdout);
  std::fflush(stdout);
  return 0;
}

int Serve(QGuiApplication& app, QMimeData* mime) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setMimeData(mime);
  QObject::connect(
      clipboard, &QClipboard::changed, &app,
      [clipboard, &app](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard())
          app.quit();
      });
  QTimer::singleShot(30000, &app, &QGuiApplication::quit);
  std::printf("ready\n");
  std::fflush(stdout);
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "read") return Read();
  if (mode == "write" || mode == "text") {
    std::string input((std::istreambuf_iterator<char>(std::cin)),
                      std::istreambuf_iterator<char>());
    auto* mime = new QMimeData;
    if (mode == "write") {
      mime->setData(
          kQuestionFormat,
          QByteArray(input.data(), static_cast<qsizetype>(input.size())));
    } else {
      mime->setText(QString::fromStdString(input));
    }
    return Serve(app, mime);
  }
  std::fprintf(stderr, "usage: qt_clipboard_peer read|write|text\n");
  return 64;
}
