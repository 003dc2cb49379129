#pragma once

#include <QString>

// Keeps the toolkit from leaving anything of its own behind when the session
// lacks what it looks for: a session bus, or a runtime folder. Made before
// the application object, asked after it.
class SessionEnvironment {
public:
    SessionEnvironment();

    // Removes the runtime folder the toolkit made for want of one; true if
    // it did.
    bool removeMadeRuntimeFolder() const;

private:
    QString fallbackRuntimeFolder_; // where the toolkit makes one, if it must
    bool fallbackExisted_ = true;
};
