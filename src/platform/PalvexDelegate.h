#pragma once

#include "engine/base/Singleton.h"

#include <string>

/// The payment service of the platform SDK builds. The game server credits a purchase; the client only asks it for
/// the new balance afterwards. Engine thread only.
class PalvexDelegate : public engine::Singleton<PalvexDelegate> {
public:
    /// Sets the Java helper up for the selected server.
    void init();
    /// 0 until the helper is set up.
    int getInitState() const;
    /// Whether a purchase can be made; sets the helper up if need be.
    bool checkPayState();
    /// Opens the helper's buy window.
    void payGameWithoutSaveNumber();
    /// Tells the payment service and the game login who is playing, and where.
    std::string getPfCustomValue() const;

    void onPayComleteHandler(int retCode, int payState, int realSaveNum);
    void onPayGameNeedLoginCallBack(int retCode);
};
