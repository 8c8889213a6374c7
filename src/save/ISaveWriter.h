#pragma once
// A component that holds part of the player's progress in the key/value store (the upgrade
// levels, an area's unlock state). Every save point asks each active one to write what it holds
// now, so the store's part of a save point is always as new as the record's: a save point made
// for a passed level carries the areas bought since the last focus loss, too.
class ISaveWriter {
 public:
  virtual ~ISaveWriter() = default;
  virtual void WriteSavePoint() = 0;
};
