#pragma once
// The ASS line editor: styles, override tags, ruby and vertical text of the current line with a
// live preview. Until its editing pages are built it holds what the edit page hands it and sends
// the edit page's requests on.

#include "ass/csriwrapper.h"
#include "document/subctx.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <QPair>
#include <QSize>
#include <QStack>
#include <QVariant>

class SubtitleModelBase;
class VideoFrameInfo;

class AssShowDialog : public QDialog {
    Q_OBJECT
public:
    explicit AssShowDialog(QWidget* parent = nullptr);

    void setModel(SubtitleModelBase* model);
    void setFrameInfo(VideoFrameInfo* frameInfo);
    void setEditorVisible(bool visible);
    void setPreviewAspect(float aspect);
    void setCurrentRow(int row);
    int currentRow() const;
    void reloadStyleLists();
    void showRubyPage();
    bool isRubyPageShown() const;
    void requestFrameLater(bool refresh, bool screenShot);

public slots:
    void setSubtitleImage(const QImage& image);
    void onSetContentLock(bool locked);

signals:
    void requestFrame(CsriWrapper::RenderMode mode, int t, QSize size, bool isRefresh,
                      bool isScreenShot);
    void modifyCurrentRow(int row, QString transText, QString originText,
                          SubCtx::SubtitleDialog subDlg);
    // type: high 16 bits the kind (1 ASS fields, 2 vertical attributes, 3 ruby item), low 16
    // bits the ruby index.
    void modifyCurrentRowStyle(int row, QVariantMap styles,
                               QStack<QPair<QString, QVariant>> opAttr, int type);
    void modifyCurrentRowTime(int row, int startTime, int endTime);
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
    VideoFrameInfo* m_frameInfo = nullptr;
    float m_previewAspect = 0;
    int m_row = -1;
    bool m_rubyPageShown = false;
    bool m_contentLocked = false;
    QImage m_image;
};
