#pragma once
// The common base of the bag-side records (ObjPlayer, ObjBag, ObjItem). It carries nothing; it
// marks the classes that make up the stored tree.
class ObjBase {
 public:
  virtual ~ObjBase() = default;

 protected:
  ObjBase() = default;
  ObjBase(const ObjBase&) = default;
  ObjBase& operator=(const ObjBase&) = default;
};
