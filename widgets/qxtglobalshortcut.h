#pragma once
// A system-wide hot key: grabs one key sequence on the X server's root window and signals each
// press, whichever application has the focus. Where there is no X11, registration fails.

#include <QKeySequence>
#include <QObject>

class GlobalKeyGrabs;

class QxtGlobalShortcut : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(QKeySequence shortcut READ shortcut WRITE setShortcut)
public:
    explicit QxtGlobalShortcut(QObject* parent = nullptr);
    explicit QxtGlobalShortcut(const QKeySequence& shortcut, QObject* parent = nullptr);
    ~QxtGlobalShortcut() override;

    // The sequence last asked for, registered or not.
    QKeySequence shortcut() const;
    // Releases the previous key; true when the first key of `shortcut` is now held by this
    // object. Fails without X11, for keys without a key code, and for keys another program or
    // another object already holds.
    bool setShortcut(const QKeySequence& shortcut);

    // A disabled shortcut keeps its key but does not signal.
    bool isEnabled() const;

public slots:
    void setEnabled(bool enabled = true);

signals:
    void activated();

private:
    friend class GlobalKeyGrabs;

    void unsetShortcut();

    QKeySequence m_shortcut;
    bool m_enabled = true;
    bool m_registered = false;
    quint8 m_keycode = 0;
    quint16 m_modifiers = 0;
};
