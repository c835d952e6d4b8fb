#include "net/webbridge.h"

WebBridge::WebBridge(QObject* parent) : QObject(parent) {}
