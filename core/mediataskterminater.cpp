/*
 * Keeps the exit flag and code that a finishing task sets and MediaTask::exec reads to decide
 * whether to wait; reset clears both for the next run.
 */
#include "core/mediataskterminater.h"

MediaTaskTerminater::MediaTaskTerminater(QObject* parent) : QObject(parent) {}

bool MediaTaskTerminater::isExited() const
{
    return exited;
}

int MediaTaskTerminater::exitCode() const
{
    return code;
}

void MediaTaskTerminater::reset()
{
    exited = false;
    code = 0;
}

void MediaTaskTerminater::exit()
{
    exited = true;
}

void MediaTaskTerminater::exitWithCode(int exitCode)
{
    exited = true;
    code = exitCode;
}
