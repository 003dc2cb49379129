#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// The platform's speech for one language. It says one text at a time, a
// new text cutting off the one still speaking, and no call waits on the
// speech service.
class Voice : public QObject {
    Q_OBJECT

public:
    enum class Status {
        Opening,     // asked for, not yet known
        Ready,       // speaks the language
        NoLanguage,  // speaks, but has no voice for the language
        Unavailable, // no speech service, or it has gone
    };
    Q_ENUM(Status)

    Status status() const { return status_; }

    virtual void say(const QString& text) = 0;
    virtual void stop() = 0;

signals:
    void statusChanged(Voice::Status status);

protected:
    void setStatus(Status status);

private:
    Status status_ = Status::Opening;
};

// The lines of TEXT, said one by one so that a stop ends the rest at once:
// each trimmed, blank ones left out.
QStringList LinesToSay(const QString& text);
