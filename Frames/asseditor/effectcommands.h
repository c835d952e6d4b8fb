#pragma once
// The private undo history of the effect editors (mask and picture). A dialog applies a change to
// its controls itself and then pushes a command recording the state before and after, so the
// push's redo does nothing; later undos and redos reach the dialog through its callback.

#include <QColor>
#include <QRect>
#include <QString>
#include <QUndoCommand>

struct AssMaskSettings {
    qint32 start = 0; // ms
    qint32 end = 0;   // ms
    QColor color;     // fill, with alpha
    // The numbers of the \clip tag of the mask line the settings were read from.
    qint32 clipX1 = 0;
    qint32 clipY1 = 0;
    qint32 clipX2 = 0;
    qint32 clipY2 = 0;
};

struct PictureBackgroundBox {
    QRect rect;
    QColor color;
};

struct PictureGeometry {
    qint32 precision = 0;
    qint32 zoomX = 0; // percent
    qint32 zoomY = 0; // percent
    qint32 left = 0;
    qint32 top = 0;
};

struct PictureTimeRange {
    qint32 start = 0; // ms
    qint32 end = 0;   // ms
};

// Implemented by the mask editor; the commands never own or delete it.
class AssMaskCommandCallBack {
public:
    // Into the controls without recording, as the last recorded settings, then a refresh.
    virtual void applyMaskSettings(const AssMaskSettings& settings) = 0;

protected:
    ~AssMaskCommandCallBack() = default;
};

// Implemented by the picture editor; the commands never own or delete it.
class AssPictureCommandCallBack {
public:
    // Empty when no picture is loaded.
    virtual QString picturePath() = 0;
    virtual bool isBackgroundChecked() = 0;
    virtual void setBackgroundChecked(bool checked) = 0;
    // Without recording; an empty path clears the picture.
    virtual void setPicture(const QString& path) = 0;
    // Each of these puts the value into the controls without recording, makes it the last
    // recorded one and rebuilds the output.
    virtual void setBackgroundBox(const PictureBackgroundBox& box) = 0;
    virtual void setPictureGeometry(const PictureGeometry& geometry) = 0;
    virtual void setTimeRange(const PictureTimeRange& range) = 0;

protected:
    ~AssPictureCommandCallBack() = default;
};

class EditAssMaskCommand : public QUndoCommand {
public:
    explicit EditAssMaskCommand(AssMaskCommandCallBack* callback);

    void setSettings(const AssMaskSettings& oldSettings, const AssMaskSettings& newSettings);

    void undo() override;
    void redo() override;

private:
    AssMaskCommandCallBack* m_callback;
    bool m_skipRedo = true;
    AssMaskSettings m_old;
    AssMaskSettings m_new;
};

class AddAssPictureCommand : public QUndoCommand {
public:
    enum Mode { PictureFile = 1, BackgroundSwitch = 2 };

    // A background switch keeps the box state it finds now, before the switch.
    AddAssPictureCommand(AssPictureCommandCallBack* callback, int mode);

    void setPaths(const QString& oldPath, const QString& newPath);

    void undo() override;
    void redo() override;

private:
    int m_mode;
    AssPictureCommandCallBack* m_callback;
    QString m_newPath;
    QString m_oldPath;
    bool m_boxWasChecked = false;
    bool m_skipRedo = true;
};

class EditAssPictureCommand : public QUndoCommand {
public:
    enum Mode { Geometry = 1, BackgroundBox = 2, TimeRange = 4 };

    // Only the pair of the command's mode is used; any other mode does nothing.
    EditAssPictureCommand(AssPictureCommandCallBack* callback, int mode);

    void setGeometries(const PictureGeometry& oldGeometry, const PictureGeometry& newGeometry);
    void setBackgroundBoxes(const PictureBackgroundBox& oldBox, const PictureBackgroundBox& newBox);
    void setTimeRanges(const PictureTimeRange& oldRange, const PictureTimeRange& newRange);

    void undo() override;
    void redo() override;

private:
    void apply(const PictureGeometry& geometry, const PictureBackgroundBox& box,
               const PictureTimeRange& range);

    int m_mode;
    AssPictureCommandCallBack* m_callback;
    bool m_skipRedo = true;
    PictureBackgroundBox m_oldBox;
    PictureBackgroundBox m_newBox;
    PictureGeometry m_oldGeometry;
    PictureGeometry m_newGeometry;
    PictureTimeRange m_oldRange;
    PictureTimeRange m_newRange;
};
