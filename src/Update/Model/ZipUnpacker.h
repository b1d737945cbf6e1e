#pragma once

#include "engine/base/Object.h"
#include "engine/io/WorkerThread.h"

#include <string>

enum class UnpackError { Unpacked = 1, CannotReadPackaged = 2, CannotCreateCopy = 3, Failed = 4 };

class UnPackDelegate {
public:
    virtual void onUnPackHandler(UnpackError result) = 0;

protected:
    ~UnPackDelegate() = default;
};

/// Unpacks zip archives into the download directory on a thread of its own, and reports on the engine's thread.
///
/// An archive is deleted once it is unpacked. A failure leaves it, and the files before the faulty entry; no file is
/// ever left half written, even if the process dies. An archive must list each directory before its files.
class ZipUnpacker : public engine::Object {
public:
    /// The delegate must outlive the unpacker.
    explicit ZipUnpacker(UnPackDelegate& delegate) : m_delegate(delegate) {}

    /// For an archive that lies in the download directory.
    void uncompressPack(const std::string& zipName);
    /// Copies an archive of the package there first.
    void restoreFromPackAndUnZip(const std::string& packPath, const std::string& zipName);

private:
    void start(std::function<UnpackError()> job);

    UnPackDelegate& m_delegate;
    engine::WorkerThread m_worker;
};
