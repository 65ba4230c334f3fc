// A name from a dialog or a command line as the file system takes it: in the
// encoding of the user's locale, as the core's file functions expect.
#pragma once

#include <QFile>
#include <QString>

#include <string>

inline std::string FileSystemName(const QString& name) { return QFile::encodeName(name).toStdString(); }
