-- A rule of one's own, reported as findings: a car node with more than two
-- lanes in all and no median between its two directions.
--   vantrel-ipl run wide_roads_need_a_median.lua paths.ipl   (exits 1 on findings)
local findings = {}
for g = 1, #network.objects do
  local object = network.objects[g]
  if object.type == "car" then
    for n = 0, #object.nodes - 1 do
      local node = object.nodes[n]
      local lanes = node.left_lanes + node.right_lanes
      if lanes > 2 and node.wideness == 0 then
        findings[#findings + 1] = string.format("%d:%d: warning: %d lanes and no median [wide-no-median]", g, n, lanes)
      end
    end
  end
end
for _, line in ipairs(findings) do print(line) end
if #findings > 0 then fail(#findings .. " nodes of wide roads have no median") end
