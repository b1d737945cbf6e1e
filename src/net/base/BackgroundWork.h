#pragma once

namespace net {

/// Lives as long as a worker thread owes a result: a host lookup or a server list.
class BackgroundWork {
public:
    BackgroundWork();
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    /// Workers run on real time, so whoever steps the game's clock by hand holds it while this is true.
    static bool isUnderWay();
};

} // namespace net
