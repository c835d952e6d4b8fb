/*
 * Translates a key sequence into an X11 key code and modifier mask, grabs that pair on the root
 * window and signals the owning object on a press. setShortcut does the translation and hands the
 * pair to the process-wide GlobalKeyGrabs, whose map from pair to owner serves both the duplicate
 * check and the event filter. The filter stays installed only while that map has entries. Each
 * shortcut remembers the pair it was granted and releases it on destruction, so the map keeps no
 * pointer to a dead object.
 */
#include "widgets/qxtglobalshortcut.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QMap>
#include <QPair>
#include <QVector>
#include <QX11Info>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>
#include <memory>

namespace {

// The modifiers that tell one hot key from another. Masking an event's state with them drops the
// lock and mouse button bits, which the stored keys never contain.
constexpr quint16 kSequenceModifiers = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1
    | XCB_MOD_MASK_4;
// Num Lock (Mod2 on every common keymap) and Caps Lock must not stop a hot key, so each one is
// grabbed with every combination of the two.
const quint16 kLockVariants[] = {0, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK,
                                 XCB_MOD_MASK_2 | XCB_MOD_MASK_LOCK};

// Ctrl+Alt gives 0x4 | 0x8 = 0xc. Other Qt modifiers, such as the keypad one, are dropped.
quint16 nativeModifiers(Qt::KeyboardModifiers modifiers)
{
    quint16 native = 0;
    if (modifiers & Qt::ShiftModifier)
        native |= XCB_MOD_MASK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        native |= XCB_MOD_MASK_CONTROL;
    if (modifiers & Qt::AltModifier)
        native |= XCB_MOD_MASK_1;
    if (modifiers & Qt::MetaModifier)
        native |= XCB_MOD_MASK_4;
    return native;
}

xcb_keysym_t keysymForKey(int key)
{
    // Must come before the Latin-1 range, which also covers the letters but would give the
    // upper-case symbol: Qt::Key_C becomes 'c' here.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return xcb_keysym_t(key - Qt::Key_A + 'a');
    // Function key symbols are consecutive: F5 gives 0xffbe + 4 = 0xffc2.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return xcb_keysym_t(0xffbe + key - Qt::Key_F1);
    if (key >= Qt::Key_Space && key <= Qt::Key_ydiaeresis)
        return xcb_keysym_t(key); // Latin-1 keysyms are the character codes
    static const QMap<int, xcb_keysym_t> special = {
        {Qt::Key_Escape, 0xff1b},        {Qt::Key_Tab, 0xff09},
        {Qt::Key_Backtab, 0xfe20},       {Qt::Key_Backspace, 0xff08},
        {Qt::Key_Return, 0xff0d},        {Qt::Key_Enter, 0xff8d},
        {Qt::Key_Insert, 0xff63},        {Qt::Key_Delete, 0xffff},
        {Qt::Key_Pause, 0xff13},         {Qt::Key_Print, 0xff61},
        {Qt::Key_SysReq, 0xff15},        {Qt::Key_Home, 0xff50},
        {Qt::Key_End, 0xff57},           {Qt::Key_Left, 0xff51},
        {Qt::Key_Up, 0xff52},            {Qt::Key_Right, 0xff53},
        {Qt::Key_Down, 0xff54},          {Qt::Key_PageUp, 0xff55},
        {Qt::Key_PageDown, 0xff56},      {Qt::Key_Menu, 0xff67},
        {Qt::Key_Help, 0xff6a},          {Qt::Key_VolumeDown, 0x1008ff11},
        {Qt::Key_VolumeMute, 0x1008ff12}, {Qt::Key_VolumeUp, 0x1008ff13},
        {Qt::Key_MediaPlay, 0x1008ff14}, {Qt::Key_MediaStop, 0x1008ff15},
        {Qt::Key_MediaPrevious, 0x1008ff16}, {Qt::Key_MediaNext, 0x1008ff17},
    };
    return special.value(key, 0);
}

// 0 when the keyboard has no key for the symbol.
xcb_keycode_t keycodeForKey(xcb_connection_t* connection, int key)
{
    const xcb_keysym_t keysym = keysymForKey(key);
    if (keysym == 0)
        return 0;
    const std::unique_ptr<xcb_key_symbols_t, void (*)(xcb_key_symbols_t*)> symbols(
        xcb_key_symbols_alloc(connection), xcb_key_symbols_free);
    if (!symbols)
        return 0;
    const std::unique_ptr<xcb_keycode_t, void (*)(void*)> keycodes(
        xcb_key_symbols_get_keycode(symbols.get(), keysym), std::free);
    // Several keys may carry the same symbol; the first one found is used.
    return keycodes ? keycodes.get()[0] : 0;
}

using NativeKey = QPair<quint8, quint16>;

} // namespace

// The keys this process holds and the native event filter that turns their presses into
// signals. One object per process, so two shortcuts never share a key.
class GlobalKeyGrabs : public QAbstractNativeEventFilter {
public:
    static GlobalKeyGrabs& instance()
    {
        static GlobalKeyGrabs grabs;
        return grabs;
    }

    bool grab(QxtGlobalShortcut* owner, NativeKey key)
    {
        // The map is asked first because the X server lets one client grab the same key again, so
        // a second owner in this process would not be refused there.
        if (m_owners.contains(key) || !grabOnServer(key))
            return false;
        if (m_owners.isEmpty())
            QCoreApplication::instance()->installNativeEventFilter(this);
        m_owners.insert(key, owner);
        return true;
    }

    void release(NativeKey key)
    {
        // A key that is not in the map causes no request to the server.
        if (m_owners.remove(key) == 0)
            return;
        ungrabOnServer(key);
        if (m_owners.isEmpty() && QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override
    {
        Q_UNUSED(result)
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks events sent by another client, so it is masked off before the type is
        // compared.
        if ((event->response_type & ~0x80) != XCB_KEY_PRESS)
            return false;
        const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
        // With Num Lock on, a press of Ctrl+F5 arrives with state 0x14; the mask leaves 0x4, the
        // value stored at the grab.
        QxtGlobalShortcut* owner =
            m_owners.value(NativeKey(press->detail, press->state & kSequenceModifiers));
        if (!owner)
            return false;
        if (owner->isEnabled())
            emit owner->activated();
        // The press ends here even when the owner is disabled, so Qt does not handle it as
        // ordinary input.
        return true;
    }

private:
    static bool grabOnServer(NativeKey key)
    {
        xcb_connection_t* connection = QX11Info::connection();
        QVector<xcb_void_cookie_t> cookies;
        // All four requests go out before the first reply is awaited, so the round trips overlap
        // instead of adding up.
        for (quint16 lock : kLockVariants)
            cookies.append(xcb_grab_key_checked(connection, 1, QX11Info::appRootWindow(),
                                                key.second | lock, key.first,
                                                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        bool grabbed = true;
        for (const xcb_void_cookie_t& cookie : qAsConst(cookies)) {
            // The loop goes on after a failure so that each cookie's error is collected and freed.
            if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
                grabbed = false;
                std::free(error);
            }
        }
        // A key another program holds in one variant is given up in all of them.
        if (!grabbed)
            ungrabOnServer(key);
        return grabbed;
    }

    static void ungrabOnServer(NativeKey key)
    {
        // Gone when the last shortcut outlives the application object.
        xcb_connection_t* connection = QX11Info::connection();
        if (!connection)
            return;
        for (quint16 lock : kLockVariants)
            xcb_ungrab_key(connection, key.first, QX11Info::appRootWindow(), key.second | lock);
        // Ungrabbing has no reply to wait for, so without the flush the requests could linger in
        // the output buffer and the key would stay taken.
        xcb_flush(connection);
    }

    // Keyed by key code and modifiers without the lock bits. The owners are not owned by the map.
    QMap<NativeKey, QxtGlobalShortcut*> m_owners;
};

QxtGlobalShortcut::QxtGlobalShortcut(QObject* parent) : QObject(parent) {}

QxtGlobalShortcut::QxtGlobalShortcut(const QKeySequence& shortcut, QObject* parent)
    : QObject(parent)
{
    setShortcut(shortcut);
}

QxtGlobalShortcut::~QxtGlobalShortcut()
{
    unsetShortcut();
}

QKeySequence QxtGlobalShortcut::shortcut() const
{
    return m_shortcut;
}

bool QxtGlobalShortcut::setShortcut(const QKeySequence& shortcut)
{
    // The old key goes first, so asking for the same sequence again does not collide with this
    // object's own entry. It is not taken back if the new one fails.
    unsetShortcut();
    m_shortcut = shortcut;
    if (shortcut.isEmpty() || !QX11Info::isPlatformX11())
        return false;
    // One integer holds key and modifiers together, and the mask splits them: Ctrl+Alt+K yields
    // Qt::Key_K and the native mask 0xc.
    const Qt::KeyboardModifiers modifiers(shortcut[0] & Qt::KeyboardModifierMask);
    const xcb_keycode_t keycode =
        keycodeForKey(QX11Info::connection(), shortcut[0] & ~Qt::KeyboardModifierMask);
    if (keycode == 0)
        return false;
    const NativeKey key(keycode, nativeModifiers(modifiers));
    if (!GlobalKeyGrabs::instance().grab(this, key))
        return false;
    m_registered = true;
    // Kept so that the release names exactly the granted pair, even if the keyboard map has
    // changed since.
    m_keycode = key.first;
    m_modifiers = key.second;
    return true;
}

bool QxtGlobalShortcut::isEnabled() const
{
    return m_enabled;
}

void QxtGlobalShortcut::setEnabled(bool enabled)
{
    m_enabled = enabled;
}

void QxtGlobalShortcut::unsetShortcut()
{
    // The stored pair has a meaning only while this flag is set; a repeated call does nothing.
    if (!m_registered)
        return;
    GlobalKeyGrabs::instance().release(NativeKey(m_keycode, m_modifiers));
    m_registered = false;
}
