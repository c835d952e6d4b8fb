#pragma once
// The line text editor of the editing pages. Undo and redo belong to its owner, the arrow keys
// at the text's ends move on to the neighbouring controls, and it can capitalise after a
// sentence end and embed right-to-left runs.

#include "widgets/sidebaredit.h"

class DialogTextEditOwner;

class DialogTextEdit : public SidebarEdit {
    Q_OBJECT
public:
    explicit DialogTextEdit(QWidget* parent = nullptr);
    ~DialogTextEdit() override;

    // A box lays out a run it may not break in a time that grows with the square of the run's
    // length, and any text in one that grows with its length: past either limit a text would
    // stop the window, and a box shows only its start.
    static bool isTooLongToLayOut(const QString& text);
    static QString startOf(const QString& text);

    void setAutoCapitalize(bool on);
    bool autoCapitalize() const;
    void setRtlWrap(int flag);
    int rtlWrap() const;
    // The page that may offer "add to term library" in the context menu. Not owned.
    void setOwnerPage(const DialogTextEditOwner* page);
    // Kept for the owner; the editor itself ignores it.
    void setMarked(bool marked);
    bool isMarked() const;
    bool isTextSelected() const;

signals:
    void tryUndo();
    void tryRedo();
    void textSelectCompleted();
    void addToTermbase();
    void tryEditReadOnly();
    void moveToPrevCtrl();
    void moveToNextCtrl();
    void onFocus();
    void onKeyPressCtrlAndNumber(int num);
    // A paste was refused: the box would have to lay out the text whole.
    void pasteTooLong();

public slots:
    void undo();
    void redo();
    void onTextChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool handleCtrlKey(QKeyEvent* event);
    bool handleVerticalMove(QKeyEvent* event);
    void capitalizeNextLetter();
    bool ownerOffersTermbase() const;

    bool m_autoCapitalize = false;
    int m_rtlWrap = 0;
    const DialogTextEditOwner* m_ownerPage = nullptr;
    bool m_marked = false;
};
