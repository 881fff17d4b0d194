#pragma once

#include <memory>

#include "platform/Picture.h"
#include "platform/SoundClip.h"

using Sound = std::shared_ptr<SoundClip>;

// The application's pictures and sounds by numeric id. Pictures and sounds are numbered
// apart: picture 168 and sound 168 are different resources. A missing id gives nil; a
// picture that is there has its pixels read in when it is first drawn or looked at.
class ResourceStore {
public:
    virtual ~ResourceStore() = default;
    virtual Picture picture(int id);
    virtual Sound sound(int id);

    // The store in use; nil only after a test removed it.
    static ResourceStore* instance();
    // Puts another store in place (tests); returns the previous one.
    static std::shared_ptr<ResourceStore> install(std::shared_ptr<ResourceStore> store);
};
