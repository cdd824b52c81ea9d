// QueueKind: the three queues a run of Prim's algorithm can keep, as
// --queue=KIND names them: keys (primMST's (key, vertex) entries, pushed
// as keys fall), edges (edgeQueuePrim's, the textbook's lazy version) and
// indexed (indexedQueuePrim's one entry per vertex, decreased in place).
// Every record, picture and sentence of a run knows which it shows.
#pragma once

enum class QueueKind { Keys, Edges, Indexed };
