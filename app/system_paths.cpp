/*
 * Turns command-line arguments and file URLs into path strings for the file functions. The Windows
 * branches go through Qt's strings, the others keep the path's bytes out of them.
 */
#include "app/system_paths.h"

#include "app/file_paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

#include <filesystem>

namespace vantrel {

std::vector<std::string> CommandLineFiles(int argc, char** argv) {
    std::vector<std::string> files;
#ifdef Q_OS_WIN
    (void)argc;
    (void)argv;
    const QStringList args = QCoreApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i) files.push_back(ToStdPath(QFileInfo(args[i]).absoluteFilePath()));
#else
    for (int i = 1; i < argc; ++i) {
        // An empty argument names no file and is left out.
        if (*argv[i] == '\0') continue;
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(argv[i], error);
        // Normalising works on the text alone, so "/home/a/../b.ipl" becomes "/home/b.ipl" whether
        // or not the file exists. Where no absolute path can be formed, the argument stays as
        // given.
        files.push_back(error ? std::string(argv[i]) : absolute.lexically_normal().string());
    }
#endif
    return files;
}

std::string LocalFileOfUrl(const QUrl& url) {
#ifdef Q_OS_WIN
    return ToStdPath(url.toLocalFile());
#else
    // toLocalFile would read the bytes as UTF-8; the encoded path holds them all.
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
#endif
}

}  // namespace vantrel
