#pragma once
// The ASS line editor of the edit page: styles, override tags, ruby, vertical text and a live
// preview of the current line. Until the visual editor is built it keeps what the page hands it
// and offers the signals the page applies; it edits nothing itself.

#include "ass/csriwrapper.h"
#include "document/subctx.h"

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QList>
#include <QPair>
#include <QSharedPointer>
#include <QStack>
#include <QVariant>
#include <QVariantMap>

class SubtitleModelBase;
class VideoFrameInfo;

class AssShowDialog : public QDialog {
    Q_OBJECT
public:
    using AttributeOps = QStack<QPair<QString, QVariant>>;

    explicit AssShowDialog(QWidget* parent = nullptr);

    void setModel(SubtitleModelBase* model);
    void setFrameInfo(const QSharedPointer<VideoFrameInfo>& frameInfo);
    void setEditorVisible(bool visible);
    void setPreviewAspect(float aspect);
    float previewAspect() const;
    void setCurrentRow(int row);
    int currentRow() const;
    void reloadStyleLists();
    void showRubyPage();
    bool isRubyPageShown() const;
    // Asks the preview for a new frame. The preview comes with the visual editor; until then
    // the (refresh, screenshot) requests are only kept.
    void requestFrameLater(bool refresh, bool screenShot);
    QList<QPair<bool, bool>> frameRequests() const;
    QImage subtitleImage() const;
    bool contentLocked() const;

public slots:
    void setSubtitleImage(const QImage& image);
    void onSetContentLock(bool locked);

signals:
    void requestFrame(CsriWrapper::RenderMode mode, int t, QSize size, bool isRefresh,
                      bool isScreenShot);
    void modifyCurrentRow(int row, QString transText, QString originText,
                          SubCtx::SubtitleDialog subDlg);
    void modifyCurrentRowTime(int row, int startTime, int endTime);
    // type: the kind in the high 16 bits (1 ASS fields, 2 vertical attributes, 3 ruby item),
    // the ruby index in the low 16 bits.
    void modifyCurrentRowStyle(int row, QVariantMap styles, AssShowDialog::AttributeOps opAttr,
                               int type);
    void modifyFileStyle(QString styleName, SubCtx::SubtitleStyle oldStyle,
                         SubCtx::SubtitleStyle newStyle);
    void addNewLines(int insertedRow, QList<SubCtx::SubtitleDialog> dlgDatas);
    void removeLines(QList<int> rows);
    void requestFrameInfo();
    void tryOpenPicture();
    void tryRedo();
    void tryUndo();
    void trySeek(int t);
    void addExtTag(QList<int> rows, QColor color, QString tag);

private:
    SubtitleModelBase* m_model = nullptr;
    QSharedPointer<VideoFrameInfo> m_frameInfo;
    QImage m_image;
    QList<QPair<bool, bool>> m_frameRequests;
    float m_previewAspect = 16.0f / 9.0f;
    int m_currentRow = -1;
    bool m_rubyPageShown = false;
    bool m_contentLocked = false;
};
