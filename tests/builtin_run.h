// The run of prim-trace on its built-in graph, worked out by hand from the
// graph's adjacency lists and the order in which entries leave the queue:
// one string per examined adjacency entry (what is shown before each pause),
// then what follows the last pause.
#pragma once

#include <string>
#include <vector>

// Adjacency lists, in the order the edges are added:
//   0: (1,4) (7,8)               5: (2,4) (3,14) (4,10) (6,2)
//   1: (0,4) (2,8) (7,11)        6: (5,2) (7,1) (8,6)
//   2: (1,8) (3,7) (8,2) (5,4)   7: (0,8) (1,11) (6,1) (8,7)
//   3: (2,7) (4,9) (5,14)        8: (2,2) (6,6) (7,7)
//   4: (3,9) (5,10)
// Each step is one string of adjacent literals, a literal per trace line.
// clang-format off
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
inline const std::vector<std::string> kBuiltInSteps = {
    // entry (key 0, vertex 0) taken: total 0
    "\nu = 0, v = 1, weight=4" "\ninMST[1]=0, key[1]=1073741823" "\nUpdate: key[1]=4" "\nparent[1]=0",
    "\nu = 0, v = 7, weight=8" "\ninMST[7]=0, key[7]=1073741823" "\nUpdate: key[7]=8" "\nparent[7]=0",
    // entry (key 4, vertex 1) taken: total 4
    "\nu = 1, v = 0, weight=4" "\ninMST[0]=1, key[0]=0",
    "\nu = 1, v = 2, weight=8" "\ninMST[2]=0, key[2]=1073741823" "\nUpdate: key[2]=8" "\nparent[2]=1",
    "\nu = 1, v = 7, weight=11" "\ninMST[7]=0, key[7]=8",
    // entry (key 8, vertex 2) taken: total 12
    "\nu = 2, v = 1, weight=8" "\ninMST[1]=1, key[1]=4",
    "\nu = 2, v = 3, weight=7" "\ninMST[3]=0, key[3]=1073741823" "\nUpdate: key[3]=7" "\nparent[3]=2",
    "\nu = 2, v = 8, weight=2" "\ninMST[8]=0, key[8]=1073741823" "\nUpdate: key[8]=2" "\nparent[8]=2",
    "\nu = 2, v = 5, weight=4" "\ninMST[5]=0, key[5]=1073741823" "\nUpdate: key[5]=4" "\nparent[5]=2",
    // entry (key 2, vertex 8) taken: total 14
    "\nu = 8, v = 2, weight=2" "\ninMST[2]=1, key[2]=8",
    "\nu = 8, v = 6, weight=6" "\ninMST[6]=0, key[6]=1073741823" "\nUpdate: key[6]=6" "\nparent[6]=8",
    "\nu = 8, v = 7, weight=7" "\ninMST[7]=0, key[7]=8" "\nUpdate: key[7]=7" "\nparent[7]=8",
    // entry (key 4, vertex 5) taken: total 18
    "\nu = 5, v = 2, weight=4" "\ninMST[2]=1, key[2]=8",
    "\nu = 5, v = 3, weight=14" "\ninMST[3]=0, key[3]=7",
    "\nu = 5, v = 4, weight=10" "\ninMST[4]=0, key[4]=1073741823" "\nUpdate: key[4]=10" "\nparent[4]=5",
    "\nu = 5, v = 6, weight=2" "\ninMST[6]=0, key[6]=6" "\nUpdate: key[6]=2" "\nparent[6]=5",
    // entry (key 2, vertex 6) taken: total 20
    "\nu = 6, v = 5, weight=2" "\ninMST[5]=1, key[5]=4",
    "\nu = 6, v = 7, weight=1" "\ninMST[7]=0, key[7]=7" "\nUpdate: key[7]=1" "\nparent[7]=6",
    "\nu = 6, v = 8, weight=6" "\ninMST[8]=1, key[8]=2",
    // entry (key 1, vertex 7) taken: total 21
    "\nu = 7, v = 0, weight=8" "\ninMST[0]=1, key[0]=0",
    "\nu = 7, v = 1, weight=11" "\ninMST[1]=1, key[1]=4",
    "\nu = 7, v = 6, weight=1" "\ninMST[6]=1, key[6]=2",
    "\nu = 7, v = 8, weight=7" "\ninMST[8]=1, key[8]=2",
    // entry (key 6, vertex 6) taken, already in the tree: total 21
    "\nu = 6, v = 5, weight=2" "\ninMST[5]=1, key[5]=4",
    "\nu = 6, v = 7, weight=1" "\ninMST[7]=1, key[7]=1",
    "\nu = 6, v = 8, weight=6" "\ninMST[8]=1, key[8]=2",
    // entry (key 7, vertex 3) taken: total 28
    "\nu = 3, v = 2, weight=7" "\ninMST[2]=1, key[2]=8",
    "\nu = 3, v = 4, weight=9" "\ninMST[4]=0, key[4]=10" "\nUpdate: key[4]=9" "\nparent[4]=3",
    "\nu = 3, v = 5, weight=14" "\ninMST[5]=1, key[5]=4",
    // entry (key 7, vertex 7) taken, already in the tree: total 28
    "\nu = 7, v = 0, weight=8" "\ninMST[0]=1, key[0]=0",
    "\nu = 7, v = 1, weight=11" "\ninMST[1]=1, key[1]=4",
    "\nu = 7, v = 6, weight=1" "\ninMST[6]=1, key[6]=2",
    "\nu = 7, v = 8, weight=7" "\ninMST[8]=1, key[8]=2",
    // entry (key 8, vertex 7) taken, already in the tree: total 28
    "\nu = 7, v = 0, weight=8" "\ninMST[0]=1, key[0]=0",
    "\nu = 7, v = 1, weight=11" "\ninMST[1]=1, key[1]=4",
    "\nu = 7, v = 6, weight=1" "\ninMST[6]=1, key[6]=2",
    "\nu = 7, v = 8, weight=7" "\ninMST[8]=1, key[8]=2",
    // entry (key 9, vertex 4) taken: total 37
    "\nu = 4, v = 3, weight=9" "\ninMST[3]=1, key[3]=7",
    "\nu = 4, v = 5, weight=10" "\ninMST[5]=1, key[5]=4",
    // entry (key 10, vertex 4) taken, already in the tree: total 37
    "\nu = 4, v = 3, weight=9" "\ninMST[3]=1, key[3]=7",
    "\nu = 4, v = 5, weight=10" "\ninMST[5]=1, key[5]=4",
};
// NOLINTEND(bugprone-suspicious-missing-comma)
// clang-format on

// The first tree line continues the last state line; an empty line comes
// before the total, and no line break after it.
inline const std::string kBuiltInTail =
    "0 - 1\n1 - 2\n2 - 3\n3 - 4\n2 - 5\n5 - 6\n6 - 7\n2 - 8\n"
    "\nThe total weight of the spanning tree is 37";
