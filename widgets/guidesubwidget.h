#pragma once
// A card that introduces one feature: a picture that animates under the pointer, a title, a
// rich-text description and up to two links. Every click becomes one openLink with a number;
// what the number opens is the owner's business.

#include "core/guidesublinktype.h"

#include <QWidget>

namespace Ui {
class GuideSubWidget;
}

class GuideSubWidget : public QWidget {
    Q_OBJECT
public:
    explicit GuideSubWidget(QWidget* parent = nullptr);
    ~GuideSubWidget() override;

    // `gifFileName` in the folder "img" beside the program, empty for none; `link` is what the
    // picture and the title open.
    void setImage(const QString& imagePath, const QString& gifFileName, GuideSubLinkType link);
    void setTitle(const QString& text);
    // Anchors "#<number>" in the text open that number; a "\n" breaks the line. A description
    // longer than the panel is shortened line by line, so that the anchors ending its lines show.
    void setDescribe(const QString& richText);
    // Link 0 hides the button.
    void setLink1(const QString& text, GuideSubLinkType link);
    void setLink2(const QString& text, GuideSubLinkType link);

    int minimumCardWidth() const;
    // The panel's height plus the picture's 16:9 height at that width.
    int cardHeightForWidth(int width) const;

signals:
    void openLink(GuideSubLinkType linkType);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_link1Button_clicked();
    void on_link2Button_clicked();

private:
    void openAnchor(const QString& anchor);
    void fitDescribe();
    void updateLinkRow();

    Ui::GuideSubWidget* ui;
    QString m_describe;
    GuideSubLinkType m_mainLink = GuideNone;
    GuideSubLinkType m_link1 = GuideNone;
    GuideSubLinkType m_link2 = GuideNone;
};
