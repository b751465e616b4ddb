-- Moves every node inside a box by (dx, dy), in the editor's units.
--   vantrel-ipl run move_district.lua paths.ipl -o out.ipl -- X1 Y1 X2 Y2 DX DY
-- Nodes on the box's edge count as inside; links that leave the box stretch.
local x1, y1, x2, y2, dx, dy = table.unpack(arg, 1, 6)
x1, y1, x2, y2, dx, dy = tonumber(x1), tonumber(y1), tonumber(x2), tonumber(y2), tonumber(dx), tonumber(dy)
if not (x1 and y1 and x2 and y2 and dx and dy) then
  error("usage: move_district.lua -- X1 Y1 X2 Y2 DX DY")
end
x1, x2 = math.min(x1, x2), math.max(x1, x2)
y1, y2 = math.min(y1, y2), math.max(y1, y2)
local moved = 0
for g = 1, #network.objects do
  local nodes = network.objects[g].nodes
  for n = 0, #nodes - 1 do
    local node = nodes[n]
    if node.x >= x1 and node.x <= x2 and node.y >= y1 and node.y <= y2 then
      node.x = node.x + dx
      node.y = node.y + dy
      moved = moved + 1
    end
  end
end
print(moved .. " nodes moved")
