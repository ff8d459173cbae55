/*
 * Declares the callback interface a photo browser uses to get its photo count and photos and to
 * report display, selection and presentation events. Optional operations are bit flags that a
 * delegate ORs together in answeredOperations(). Every optional method has a do-nothing default
 * that returns an empty value, so a delegate overrides only what it answers.
 */
#pragma once
// What the photo browser asks of its delegate. The first two are required; every other operation
// is called only when answeredOperations() names it, and each gets the browser first.
#include "PVPhoto.h"

#include <QString>

namespace kelo {

class PVPhotoBrowser;
class PVCaptionView;

class PVPhotoBrowserDelegate {
public:
    // Each value is a distinct bit, so flags combine by OR. For example, ThumbPhotoAtIndex |
    // IsPhotoSelectedAtIndex is 1 | 32 = 33.
    enum Operation {
        ThumbPhotoAtIndex = 1 << 0,
        CaptionViewForPhotoAtIndex = 1 << 1,
        TitleForPhotoAtIndex = 1 << 2,
        DidDisplayPhotoAtIndex = 1 << 3,
        ActionButtonPressedForPhotoAtIndex = 1 << 4,
        IsPhotoSelectedAtIndex = 1 << 5,
        PhotoAtIndexSelectedChanged = 1 << 6,
        DidFinishModalPresentation = 1 << 7,
        OverMaxSelectedCount = 1 << 8,
    };
    virtual ~PVPhotoBrowserDelegate() = default;
    // The default of 0 answers no optional operation, leaving only the two pure virtual methods in
    // use.
    virtual int answeredOperations() const { return 0; }

    virtual int numberOfPhotosInPhotoBrowser(PVPhotoBrowser *browser) = 0;
    virtual PVPhotoPtr photoBrowserPhotoAtIndex(PVPhotoBrowser *browser, int index) = 0;

    // The defaults below return an empty pointer, null, an empty string or false, or do nothing.
    virtual PVPhotoPtr photoBrowserThumbPhotoAtIndex(PVPhotoBrowser *, int) { return {}; }
    virtual PVCaptionView *photoBrowserCaptionViewForPhotoAtIndex(PVPhotoBrowser *, int) { return nullptr; }
    virtual QString photoBrowserTitleForPhotoAtIndex(PVPhotoBrowser *, int) { return {}; }
    virtual void photoBrowserDidDisplayPhotoAtIndex(PVPhotoBrowser *, int) {}
    virtual void photoBrowserActionButtonPressedForPhotoAtIndex(PVPhotoBrowser *, int) {}
    virtual bool photoBrowserIsPhotoSelectedAtIndex(PVPhotoBrowser *, int) { return false; }
    virtual void photoBrowserPhotoAtIndexSelectedChanged(PVPhotoBrowser *, int, bool) {}
    virtual void photoBrowserDidFinishModalPresentation(PVPhotoBrowser *) {}
    virtual void photoBrowserOverMaxSelectedCount(PVPhotoBrowser *) {}
};

} // namespace kelo
