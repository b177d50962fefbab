/*
 * Stores the sender's four values as given; the object stays a bare pointer, without AddRef or
 * Release, so destruction has nothing to give back.
 */
#include "ZORPLMRenderingStyleModify.h"

ZORPLMRenderingStyleModify::ZORPLMRenderingStyleModify(ZORBaseUnknown* ipObject, PLMRSEventKind iKind,
                                                       unsigned int iPLMViewMode, unsigned int iStyleIndex)
    : _pObject(ipObject), _Kind(iKind), _PLMViewMode(iPLMViewMode), _StyleIndex(iStyleIndex) {}

ZORPLMRenderingStyleModify::~ZORPLMRenderingStyleModify() = default;
