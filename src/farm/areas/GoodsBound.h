#pragma once
// The most goods a loaded farm can have out of their pools at once, from its content: every store
// and belt full, every pile at its most boxes, a batch of eggs waiting at each rack while the next is
// laid, each truck's coins out at its limit, the farmer and every worker carrying their most at the
// top levels, and the boxes between the farmer and a truck at the farmer's hand-over rate. The
// goods alive (feed, eggs, boxes and coins handed out by their pools) never exceed it.
class GameMgr;

int FarmGoodsBound(const GameMgr& game);
