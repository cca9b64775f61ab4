/*
 * Stores or loads a font's fields; both branches must keep the same order.
 */
#include "src/model/font.h"

#include "platform/classlib/archive.h"

void CGmFont::Serialize(classlib::Archive &archive) {
  if (archive.isStoring()) {
    archive << bold << italic << underline << size << colour << name;
  } else {
    archive >> bold >> italic >> underline >> size >> colour >> name;
  }
}
