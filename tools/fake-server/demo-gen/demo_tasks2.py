"""Demo data of the photo submission: execution details for the statuses the screen tells apart
(0 in progress, 2 rejected, 1 waiting with screenshots, 9 ended without any), the screenshots on
the image server, and the album of the picker (tools/demo-pictures, ~40 photos in two folders).
Called from make_demo.py."""
import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
PICTURES_MANIFEST = os.path.join(ROOT, "tools", "demo-images", "pictures.json")

NOTES = "请上传完成页面的完整截图，最多10张。截图需能看清任务名称、完成状态和时间。"
FOOD_NOTES = "请上传外卖APP首单的订单完成页截图，需能看清订单号和下单时间。"
SAMPLES = "/upload/task/step1.jpg|/upload/task/step2.jpg"
SHOTS = ["/upload/task/shot_902_%d.jpg" % i for i in range(1, 4)]
COLORS = ["#fe791e", "#00baff", "#66c567", "#f96d5f", "#7e57c2", "#26a69a", "#ec407a", "#8d6e63", "#5c6bc0", "#29b6f6"]


def build(put, variant):
    # jobId 1: in progress (editable, empty); 4: rejected; 3: waiting, three screenshots; 10: ended, none.
    for job, status, shots in [(1, 0, ""), (4, 2, ""), (3, 1, "|".join(SHOTS)), (10, 9, "")]:
        put(variant("microjob/regi/detail", jobId=job),
            {"carePoint": NOTES, "samplePhoto": SAMPLES, "screenshot": shots, "status": status})
    # jobId 5: the task the walk applies for and submits; its own notes show the submission is its.
    put(variant("microjob/regi/detail", jobId=5),
        {"carePoint": FOOD_NOTES, "samplePhoto": SAMPLES, "screenshot": "", "status": 0})


def images():
    return [{"path": p, "kind": "start", "text": "任务完成截图", "sub": "第 %d 张" % (i + 1), "color": COLORS[i],
             "w": 375, "h": 667} for i, p in enumerate(SHOTS)]


def write_pictures_manifest():
    """The album: 校园 (22 photos) and 任务截图 (18), portrait and landscape."""
    out = []
    for folder, title, count in [("校园", "校园生活", 22), ("任务截图", "任务截图", 18)]:
        for i in range(count):
            w, h = (800, 600) if i % 3 == 0 else (600, 800)
            out.append({"path": "/%s/IMG_%04d.jpg" % (folder, i + 1), "kind": "banner", "text": title,
                        "sub": "%s %02d" % (folder, i + 1), "color": COLORS[(i + len(folder)) % len(COLORS)], "w": w, "h": h})
    with open(PICTURES_MANIFEST, "w", encoding="utf-8") as f:
        json.dump(out, f, ensure_ascii=False, indent=2)
        f.write("\n")
