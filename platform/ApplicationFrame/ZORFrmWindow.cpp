/*
 * Constructs a window's name, storing a null one as an empty string.
 */
#include "ZORFrmWindow.h"

ZOR_IMPLEMENT_CLASS(ZORFrmWindow, ZORBaseObject)

ZORFrmWindow::ZORFrmWindow(const char* iName) : _Name(iName ? iName : "") {}
ZORFrmWindow::~ZORFrmWindow() = default;
