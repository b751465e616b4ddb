-- The objects as a table: one CSV line each, with its type, its nodes, the
-- middle of its nodes and its length along its links (editor units).
--   vantrel-ipl run objects_csv.lua paths.ipl > objects.csv
print("object,type,nodes,x,y,length")
for g = 1, #network.objects do
  local object = network.objects[g]
  local count, sx, sy, length = #object.nodes, 0, 0, 0
  for n = 0, count - 1 do
    local node = object.nodes[n]
    sx, sy = sx + node.x, sy + node.y
    local next = object.nodes[node.next]
    if next and node.next < count then length = length + math.sqrt((next.x - node.x) ^ 2 + (next.y - node.y) ^ 2) end
  end
  local mx, my = count > 0 and sx / count or 0, count > 0 and sy / count or 0
  print(string.format("%d,%s,%d,%.2f,%.2f,%.2f", g, object.type, count, mx, my, length))
end
