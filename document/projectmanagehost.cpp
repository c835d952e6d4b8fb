/*
 * Hands out the one process-wide default host, built on the first call.
 */
#include "document/projectmanagehost.h"

#include "document/defaultprojectmanagehost.h"

ProjectManageHost::~ProjectManageHost() = default;

ProjectManageHost* ProjectManageHost::defaultHost()
{
    static DefaultProjectManageHost host;
    return &host;
}
