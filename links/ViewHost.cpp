/*
 * Routes the views' questions to one replaceable host object, and to a silent one that answers
 * empty, null or false while no host is set.
 */
#include "links/ViewHost.h"

namespace links {

namespace {

class NoViewHost final : public ViewHost {
public:
    QString squareColourScheme() override { return {}; }
    void update3D(const QString&) override {}
    platform::link::LinkServer* mainLink() override { return nullptr; }
    bool viewModeTicked(int16_t) override { return false; }
    void chooseViewMode(int16_t) override {}
    bool view3DAvailable() override { return false; }
};

ViewHost* programHost = nullptr;

}  // namespace

ViewHost& viewHost() {
    static NoViewHost none;
    return programHost ? *programHost : none;
}

// Only the bare pointer is kept, so the caller still owns the host and must keep it alive while it
// is set; null brings back the silent one.
void SetViewHost(ViewHost* host) { programHost = host; }

}  // namespace links
