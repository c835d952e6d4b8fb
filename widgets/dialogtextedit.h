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
