/*
 * Keeps one plain pointer for the whole process; a later set replaces the earlier host without
 * deleting it.
 */
#include "project/projectmanagehost.h"

namespace {

ProjectManageHost* installedDefault = nullptr;

} // namespace

ProjectManageHost::~ProjectManageHost() = default;

void ProjectManageHost::setDefaultHost(ProjectManageHost* host)
{
    installedDefault = host;
}

ProjectManageHost* ProjectManageHost::defaultHost()
{
    return installedDefault;
}
