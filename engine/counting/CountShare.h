// The share of a split count done, as its reports give it.
//
// The count's subtrees (SearchSplit.h) each hold a share of the search tree. The
// share done is the subtrees counted to their ends plus, for each running one,
// its share times the progress estimate inside it, over the share that all the
// count's subtrees hold (less than the whole tree for a part of a count). The
// running estimates are read from the counting threads without stopping them,
// so a reading may pair a thread's new subtree with how far it had got in its
// last one; the share reported is kept from ever going back.
#pragma once

class CountShare {
public:
    // `treeShare`: the share of the search tree that the count's subtrees hold.
    explicit CountShare(double treeShare)
        : TreeShare(treeShare)
    {
    }

    // The share to report now, from 0 to 1 and never less than the last one:
    // `done`, the shares of the subtrees counted to their ends, and `running`,
    // the sum over the running subtrees of each one's share times how far into
    // it the count is. A count without subtrees is done.
    double Now(double done, double running)
    {
        const double share = TreeShare > 0 ? (done + running) / TreeShare : 1.0;
        Shown = share > Shown ? (share < 1.0 ? share : 1.0) : Shown;
        return Shown;
    }

private:
    double TreeShare;
    double Shown = 0;
};
