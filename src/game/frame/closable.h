#pragma once

namespace pertasa {

/// A window or panel that the closing animation can end.
class IClosabeUI {
public:
    virtual ~IClosabeUI() = default;

    virtual void Close() = 0;
};

}  // namespace pertasa
