/*
 * Extends a placeholder page with a current section and a member id, both held in memory, and
 * declares signals that carry an id, file, URL or link type.
 */
#pragma once
// The start page: function guidance, projects, tutorials and notices.

#include "Frames/placeholderpage.h"
#include "app/guidesublinktype.h"

#include <QString>

class StartPageWidget : public PlaceholderPage {
    Q_OBJECT
public:
    enum Section { GuideSection, ProjectSection, TutorialSection, NoticeSection };

    explicit StartPageWidget(QWidget* parent = nullptr);

    void showGuideSection();
    void showProjectSection();
    void showTutorialSection();
    void showNoticeSection();
    Section currentSection() const;
    void setMemberId(qint64 memberId);
    qint64 memberId() const;

signals:
    void tryOpenGuideLink(GuideSubLinkType linkType);
    void tryOpenProject(const QString& id);
    void tryOpenTask(const QString& taskId);
    void tryOpenFile(const QString& file);
    void tryOpenUrl(const QString& url);

private:
    // The guide is reported until a show method is called.
    Section m_section = GuideSection;
    // Stays -1 until setMemberId, which stores any value unchecked.
    qint64 m_memberId = -1;
};
