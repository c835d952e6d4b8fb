#include "project/projectmanagehost.h"

#include "project/defaultprojectmanagehost.h"

ProjectManageHost::~ProjectManageHost() = default;

ProjectManageHost* ProjectManageHost::defaultHost()
{
    static DefaultProjectManageHost host;
    return &host;
}
