#pragma once
// Writing a whole file so that a failure never destroys an earlier one.
#include <QByteArray>
#include <QString>

// Writes `bytes` as the file `fileName`. The new file is written beside the
// target and takes its place only once it is complete, so a write that
// fails part way (a full disk, a file-size limit) leaves an earlier file of
// that name as it was and nothing else behind. Where the folder cannot be
// written but an existing regular file can, the file is written in place
// instead: there a failed write leaves it cut short. Only a regular file
// is ever written or replaced: a FIFO, a device or a socket, also behind a
// link, is refused whatever the folder allows, and never opened.
//
// Links are followed, except where the kernel would refuse to follow them:
// a link in a sticky folder that every user may write to (/tmp), owned
// neither by the user nor by the folder's owner, is refused as a file that
// cannot be created, so no one can plant a link that makes a save replace
// another file. The path is walked once, through descriptors
// (OpenSaveTarget), and the file is written relative to the folder found
// there: swapping a link in while a save runs cannot redirect it.
//
// A file that cannot be created throws FileCreateError ("Cannot create file
// <name>", the reason beside it) and creates nothing; a failed write throws
// FileWriteError ("Cannot write file <name>: <the system's reason>"). The
// reasons are the program's Polish ones (SystemReason).
void WriteFileSafely(const QString& fileName, const QByteArray& bytes);

// Makes a write beyond the file-size limit (ulimit -f) fail with an error
// instead of ending the program with SIGXFSZ. Programs that save files call
// it at start-up.
void IgnoreFileSizeLimitSignal();
