#pragma once

#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/scene/component.h"

namespace pertasa {

class Label;

/// The window that tells of a newer version, or of maintenance.
class LastVersionCtrl : public Component {
public:
    /// The newest version, as the server knows it.
    struct LastVersion {
        std::string SRVState;
        float Lastversion = 0, CafeVersion = 0, MyketVersion = 0;
        int BundleVersion = 0;
        std::vector<std::string> Changelog;

        void Init(const Json& node);
        /// For the running store flavour.
        float GetLastVersion() const;
        bool isInMaintenance() const { return SRVState == "inmaintenance"; }
        bool isNewerThanApp() const;
    };

    void bind(Binder& b) override;
    void Check();
    void GoUpdate();

private:
    Ref<Label> cheng, version, Oldversion;
    Ref<Node> update_, maintenance_;
};

}  // namespace pertasa
