#pragma once
// Plain-text editor of a subtitle line with a gutter that shows how many characters each text
// row counts for the line's language. Ctrl and the wheel change the font size, which every new
// editor starts from.

#include <QPlainTextEdit>

class SidebarEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    class SidebarArea;

    explicit SidebarEdit(QWidget* parent = nullptr);
    ~SidebarEdit() override;

    void zoomIn();
    void zoomOut();
    // Until set, every character counts one.
    void setLanguage(int languageId);
    int language() const;
    // Pasted or dropped data whose first URL is a local file is refused from now on.
    void disableLocalFileDrops();
    static int sidebarWidth();
    int fontSize() const;

signals:
    void fontSizeChange(int fontsize);

public slots:
    // Neither stored nor signalled: the caller keeps a second editor in step.
    void onFontSizeChange(int fontsize);
    void updateSidebarAreaWidth(int blockCount);
    void updateSidebarArea(const QRect& rect, int dy);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void paintSidebarArea(QPaintEvent* event);
    void changeFontSize(int step);
    void applyFontSize();

    SidebarArea* m_sidebarArea;
    int m_language = -1;
    int m_fontSize;
    bool m_acceptLocalFiles = true;
};

// Nested so that style sheets address it as "SidebarEdit--SidebarArea".
class SidebarEdit::SidebarArea : public QWidget {
    Q_OBJECT
public:
    explicit SidebarArea(SidebarEdit* edit);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SidebarEdit* m_edit;
};
